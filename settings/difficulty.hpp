#pragma once
// What each difficulty level changes, reader by reader, in one table. The readers (enemy AIs,
// eyes, return timers, the exit-door set-up, the plasma gun, ...) look their numbers up here; an
// empty optional means "the reader keeps its scene value".
#include <optional>

#include "platform/store/settings.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

struct ChaseRules {
    float followSpeed;                   // krollasFollowSpeed (both old enemies)
    float animFollowSpeed;               // krollasAnimFollowSpeed
    std::optional<float> howLongFollow;  // seconds of chase after losing sight
    bool obstacleAvoidance;
};

struct DifficultyRules {
    Difficulty level;
    ChaseRules chase;
    std::optional<float> beforeShootTime;  // Grandpa's aim time
    std::optional<float> hitAccMin;        // Grandpa's shot spread (GranpaFootstep)
    std::optional<float> hitAccMax;
    bool enemyFootstepSounds;
    float seeRange;                         // squared sight range of both eyes
    float seeAngle;                         // half-angle of their view cone, degrees
    std::optional<float> shotReturnDelay;   // setTime2: return delay after the ragdoll time
    std::optional<float> shotRagdollTime;   // replaces the configured afterFadeStartTimer
    std::optional<float> stunTime;          // empty: a stunned enemy stays stunned
    bool shotEnemyText;                     // the "...Gone<Level>ShotText" object is shown
    float vexandriaStareRate;               // playerCaught.faceVexandriaDiffTime (fills 5 units)
    bool creakingFloor;                     // CheckExitDoors activates "KnarrGolv"
    bool extraCrowbarPlank;                 // CheckExitDoors activates "extraCrowbarPlank"
    int shotgunAmmo;                        // ammo_1 ... ammo_N (none when Krolla plays alone)
    float plasmaGasDivisor;                 // howManyShot = gas percent / this
    std::optional<float> ragdollFadeDelay;  // RagdollShotFade / GranpaRagdollShotFade
    bool dumbwaiterNeedsPower;              // the dumbwaiter button needs the generator
    bool practiceGameOver;                  // the practice game over instead of the rotation
    bool doorObstaclesOff;                  // doors carve no nav-mesh obstacle
    bool disarmBothEnemiesEachDay;          // both old enemies walk unseen and harmless
};

const DifficultyRules& rulesFor(Difficulty level);
// The rules of a stored "DifficultyData" value, or null for a value outside 0..4 (which the
// readers treat as "change nothing").
const DifficultyRules* rulesForStored(int storedValue);
// The rules of the current setting, or null when the stored value is unknown.
const DifficultyRules* currentRules(const platform::Settings& s);

}  // namespace fivedays
