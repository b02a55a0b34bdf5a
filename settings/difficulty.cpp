/*
 * Holds the numbers of every difficulty level in one constant table and finds a row by using the
 * level as the index. The rows must therefore stand in the order of the Difficulty values; the
 * level field inside a row is not consulted by the lookups. That order is not a ranking: Practice
 * comes last, yet its chase speed of 4.0 lies between Normal's 3.8 and Hard's 5.0. In each row
 * animFollowSpeed is half of followSpeed, so the two should be changed together. An empty optional
 * differs from a zero: Practice's shotgunAmmo of 0 is a real value.
 */
#include "settings/difficulty.hpp"

#include <array>

#include "settings/keys.hpp"

namespace fivedays {

namespace {

using std::nullopt;

// One row per level, in stored-value order.
const std::array<DifficultyRules, 5> kRules = {{
    {.level = Difficulty::Easy,
     .chase = {.followSpeed = 2.5f, .animFollowSpeed = 1.25f, .howLongFollow = 6.0f, .obstacleAvoidance = true},
     .beforeShootTime = 1.5f,
     .hitAccMin = -0.1f,
     .hitAccMax = 0.4f,
     .enemyFootstepSounds = true,
     .seeRange = 550,
     .seeAngle = 90,
     .shotReturnDelay = 120.0f,
     .shotRagdollTime = nullopt,
     .stunTime = 60.0f,
     .shotEnemyText = true,
     .vexandriaStareRate = 1,
     .creakingFloor = false,
     .extraCrowbarPlank = false,
     .shotgunAmmo = 4,
     .plasmaGasDivisor = 20,
     .ragdollFadeDelay = nullopt,
     .dumbwaiterNeedsPower = false,
     .practiceGameOver = false,
     .doorObstaclesOff = false,
     .disarmBothEnemiesEachDay = false},
    {.level = Difficulty::Normal,
     .chase = {.followSpeed = 3.8f, .animFollowSpeed = 1.9f, .howLongFollow = 8.0f, .obstacleAvoidance = true},
     .beforeShootTime = 1.2f,
     .hitAccMin = -0.5f,
     .hitAccMax = 0.4f,
     .enemyFootstepSounds = true,
     .seeRange = 550,
     .seeAngle = 90,
     .shotReturnDelay = 60.0f,
     .shotRagdollTime = nullopt,
     .stunTime = 25.0f,
     .shotEnemyText = true,
     .vexandriaStareRate = 3,
     .creakingFloor = true,
     .extraCrowbarPlank = false,
     .shotgunAmmo = 3,
     .plasmaGasDivisor = 30,
     .ragdollFadeDelay = nullopt,
     .dumbwaiterNeedsPower = true,
     .practiceGameOver = false,
     .doorObstaclesOff = false,
     .disarmBothEnemiesEachDay = false},
    {.level = Difficulty::Hard,
     .chase = {.followSpeed = 5.0f, .animFollowSpeed = 2.5f, .howLongFollow = 10.0f, .obstacleAvoidance = true},
     .beforeShootTime = 0.7f,
     .hitAccMin = -0.9f,
     .hitAccMax = 0.3f,
     .enemyFootstepSounds = true,
     .seeRange = 550,
     .seeAngle = 90,
     .shotReturnDelay = 30.0f,
     .shotRagdollTime = nullopt,
     .stunTime = 10.0f,
     .shotEnemyText = true,
     .vexandriaStareRate = 4,
     .creakingFloor = true,
     .extraCrowbarPlank = true,
     .shotgunAmmo = 2,
     .plasmaGasDivisor = 50,
     .ragdollFadeDelay = nullopt,
     .dumbwaiterNeedsPower = true,
     .practiceGameOver = false,
     .doorObstaclesOff = false,
     .disarmBothEnemiesEachDay = false},
    {.level = Difficulty::Extreme,
     .chase = {.followSpeed = 8.5f, .animFollowSpeed = 4.25f, .howLongFollow = 12.0f, .obstacleAvoidance = true},
     .beforeShootTime = 0.6f,
     .hitAccMin = -1.2f,
     .hitAccMax = 0.2f,
     .enemyFootstepSounds = true,
     .seeRange = 700,
     .seeAngle = 90,
     .shotReturnDelay = 15.0f,
     .shotRagdollTime = 15.0f,
     .stunTime = 5.0f,
     .shotEnemyText = true,
     .vexandriaStareRate = 6,
     .creakingFloor = true,
     .extraCrowbarPlank = true,
     .shotgunAmmo = 1,
     .plasmaGasDivisor = 50,
     .ragdollFadeDelay = 15.0f,
     .dumbwaiterNeedsPower = true,
     .practiceGameOver = false,
     .doorObstaclesOff = false,
     .disarmBothEnemiesEachDay = false},
    {.level = Difficulty::Practice,
     .chase = {.followSpeed = 4.0f, .animFollowSpeed = 2.0f, .howLongFollow = nullopt, .obstacleAvoidance = false},
     .beforeShootTime = nullopt,
     .hitAccMin = nullopt,
     .hitAccMax = nullopt,
     .enemyFootstepSounds = false,
     .seeRange = 550,
     .seeAngle = 90,
     .shotReturnDelay = nullopt,
     .shotRagdollTime = nullopt,
     .stunTime = nullopt,
     .shotEnemyText = false,
     .vexandriaStareRate = 1,
     .creakingFloor = true,
     .extraCrowbarPlank = false,
     .shotgunAmmo = 0,
     .plasmaGasDivisor = 30,
     .ragdollFadeDelay = nullopt,
     .dumbwaiterNeedsPower = true,
     .practiceGameOver = true,
     .doorObstaclesOff = true,
     .disarmBothEnemiesEachDay = true},
}};

}  // namespace

// For a level already known to be one of the enum's named values, since the index is not checked.
// A raw number from the store goes through rulesForStored() instead. The reference points into the
// static table, so it stays valid for the whole run and must not be freed.
const DifficultyRules& rulesFor(Difficulty level) {
    return kRules[static_cast<size_t>(level)];
}

const DifficultyRules* rulesForStored(int storedValue) {
    // The store can hold any integer, so both ends are checked before indexing. With five rows, 4
    // gives the Practice row, while 5 and -1 give null. The upper bound follows the table's size.
    if (storedValue < 0 || storedValue >= static_cast<int>(kRules.size())) return nullptr;
    return &kRules[static_cast<size_t>(storedValue)];
}

// Looks the level up again on each call, so callers must check for null each time. A pointer kept
// across a settings change still shows the old level's row. A key never written reads 0 and so
// gives the Easy row.
const DifficultyRules* currentRules(const platform::Settings& s) {
    return rulesForStored(s.getInt(keys::DifficultyData));
}

}  // namespace fivedays
