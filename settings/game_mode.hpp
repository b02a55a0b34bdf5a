#pragma once
// Reads of the settings that define a play, as small helpers so that every reader interprets the
// stored values the same way. Each call reads the store afresh (no cached copy).
#include "platform/store/settings.hpp"

namespace fivedays {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2, Extreme = 3, Practice = 4 };

// Which old enemies a play has ("krollagrampsboth").
enum class EnemySelection { Both = 0, KrollaOnly = 1, GrandpaOnly = 2 };

namespace game_mode {

inline constexpr int kDefaultSensitivity = 150;

// The stored difficulty number as it is; readers that give unknown numbers their own meaning
// ("leaves it unchanged") compare against this.
int difficultyValue(const platform::Settings& s);
bool isPractice(const platform::Settings& s);
// The stored enemy choice; values other than 1 and 2 play both enemies.
EnemySelection enemySelection(const platform::Settings& s);
bool ghostGirlPlays(const platform::Settings& s);  // "vexandriaOnOff" is 0
bool nightmareLook(const platform::Settings& s);   // "NightMareOnOff" is 1
bool musicOn(const platform::Settings& s);         // "musikOnOff" is 0
bool introPlays(const platform::Settings& s);      // "introOnOff" is 0
bool introSkipped(const platform::Settings& s);    // "introOnOff" is 1 (other values neither)
bool limpingOn(const platform::Settings& s);       // "limpingOnOff" is 0
// "SensSlideData", with 0 (never set) read as 150.
int sensitivity(const platform::Settings& s);

}  // namespace game_mode
}  // namespace fivedays
