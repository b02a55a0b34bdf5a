/*
 * Turns raw stored integers into the answers the game asks for, one key per helper and without
 * side effects. Comparing with one exact number decides how unexpected values fall: a stored 2
 * makes musicOn() and nightmareLook() both false.
 */
#include "settings/game_mode.hpp"

#include "settings/keys.hpp"

namespace fivedays::game_mode {

int difficultyValue(const platform::Settings& s) {
    return s.getInt(keys::DifficultyData);
}

bool isPractice(const platform::Settings& s) {
    return difficultyValue(s) == static_cast<int>(Difficulty::Practice);
}

EnemySelection enemySelection(const platform::Settings& s) {
    switch (s.getInt(keys::krollagrampsboth)) {
        case 1:
            return EnemySelection::KrollaOnly;
        case 2:
            return EnemySelection::GrandpaOnly;
        // Covers 0 as well as unknown numbers, so a stored 7 plays both enemies.
        default:
            return EnemySelection::Both;
    }
}

bool ghostGirlPlays(const platform::Settings& s) {
    return s.getInt(keys::vexandriaOnOff) == 0;
}
bool nightmareLook(const platform::Settings& s) {
    return s.getInt(keys::NightMareOnOff) == 1;
}
bool musicOn(const platform::Settings& s) {
    return s.getInt(keys::musikOnOff) == 0;
}
bool introPlays(const platform::Settings& s) {
    return s.getInt(keys::introOnOff) == 0;
}
// Not the opposite of introPlays(): with a stored 2, both return false.
bool introSkipped(const platform::Settings& s) {
    return s.getInt(keys::introOnOff) == 1;
}
bool limpingOn(const platform::Settings& s) {
    return s.getInt(keys::limpingOnOff) == 0;
}

int sensitivity(const platform::Settings& s) {
    // Only 0 is replaced; a negative number is returned as stored.
    int stored = s.getInt(keys::SensSlideData);
    return stored == 0 ? kDefaultSensitivity : stored;
}

}  // namespace fivedays::game_mode
