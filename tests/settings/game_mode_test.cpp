/*
 * Checks how stored integers are turned into game options and how a difficulty level is turned
 * into its rules. Each option test fills an in-memory settings store, or leaves it empty, and
 * reads it back through the game_mode getters, so defaults, inverted flags and out-of-range values
 * are pinned down without a running scene. The difficulty tests go straight to the rules lookup
 * and need no store.
 */
#include "settings/game_mode.hpp"

#include <gtest/gtest.h>

#include "platform/store/settings.hpp"
#include "settings/difficulty.hpp"
#include "settings/keys.hpp"

using namespace fivedays;

TEST(GameMode, a_fresh_install_plays_every_option_at_its_documented_default) {
    // Nothing is written to this store, so each getter below has to supply its own fallback.
    platform::MemorySettings fresh;
    EXPECT_EQ(game_mode::difficultyValue(fresh), static_cast<int>(Difficulty::Easy));
    EXPECT_EQ(game_mode::enemySelection(fresh), EnemySelection::Both);
    EXPECT_TRUE(game_mode::ghostGirlPlays(fresh));
    EXPECT_FALSE(game_mode::nightmareLook(fresh));
    EXPECT_TRUE(game_mode::musicOn(fresh));
    EXPECT_TRUE(game_mode::introPlays(fresh));
    EXPECT_TRUE(game_mode::limpingOn(fresh));
    EXPECT_EQ(game_mode::sensitivity(fresh), 150);
    EXPECT_FALSE(game_mode::isPractice(fresh));
}

TEST(GameMode, on_off_options_follow_their_own_conventions) {
    // Most options store 0 for on; the nightmare look stores 1 for on, and only 1 counts.
    struct Case {
        const char* key;
        int stored;
        bool (*read)(const platform::Settings&);
        bool expected;
    } cases[] = {
        {keys::musikOnOff, 1, game_mode::musicOn, false},
        {keys::introOnOff, 1, game_mode::introPlays, false},
        {keys::introOnOff, 1, game_mode::introSkipped, true},
        {keys::introOnOff, 0, game_mode::introSkipped, false},
        {keys::introOnOff, 2, game_mode::introSkipped, false},  // only 1 skips
        {keys::introOnOff, -1, game_mode::introSkipped, false},
        {keys::limpingOnOff, 1, game_mode::limpingOn, false},
        {keys::vexandriaOnOff, 1, game_mode::ghostGirlPlays, false},
        {keys::vexandriaOnOff, 2, game_mode::ghostGirlPlays, false},
        {keys::NightMareOnOff, 1, game_mode::nightmareLook, true},
        {keys::NightMareOnOff, 2, game_mode::nightmareLook, false},
    };
    for (const auto& c : cases) {
        // A new store for each row means one key is set and the rest are missing, so no row leans
        // on an earlier one.
        platform::MemorySettings s;
        s.setInt(c.key, c.stored);
        EXPECT_EQ(c.read(s), c.expected) << c.key << " = " << c.stored;
    }
}

TEST(GameMode, stored_sensitivity_zero_reads_like_a_missing_key) {
    platform::MemorySettings s;
    s.setInt(keys::SensSlideData, 0);
    EXPECT_EQ(game_mode::sensitivity(s), 150);
    s.setInt(keys::SensSlideData, 37);
    EXPECT_EQ(game_mode::sensitivity(s), 37);
}

TEST(GameMode, enemy_choice_outside_the_menu_values_plays_both) {
    platform::MemorySettings s;
    s.setInt(keys::krollagrampsboth, 1);
    EXPECT_EQ(game_mode::enemySelection(s), EnemySelection::KrollaOnly);
    s.setInt(keys::krollagrampsboth, 2);
    EXPECT_EQ(game_mode::enemySelection(s), EnemySelection::GrandpaOnly);
    s.setInt(keys::krollagrampsboth, 5);
    EXPECT_EQ(game_mode::enemySelection(s), EnemySelection::Both);
}

TEST(DifficultyRules, unknown_stored_levels_have_no_rules_so_readers_keep_their_values) {
    // 5 is the first value past the highest level, 4, and -1 the first below the lowest. A caller
    // must test the pointer before using it.
    for (int stored : {-1, 5, 7}) EXPECT_EQ(rulesForStored(stored), nullptr) << stored;
    for (int stored = 0; stored <= 4; ++stored) {
        // ASSERT ends the test here on null, since the next line dereferences the pointer.
        ASSERT_NE(rulesForStored(stored), nullptr);
        // Catches a rule set filed under the wrong number: a lookup of 3 must give rules whose own
        // level is 3.
        EXPECT_EQ(static_cast<int>(rulesForStored(stored)->level), stored);
    }
}

TEST(DifficultyRules, practice_leaves_out_what_makes_the_enemies_dangerous) {
    const DifficultyRules& practice = rulesFor(Difficulty::Practice);
    EXPECT_TRUE(practice.disarmBothEnemiesEachDay);
    EXPECT_FALSE(practice.chase.obstacleAvoidance);
    // An empty optional is not the same as zero: it says there is no value here, whereas
    // shotgunAmmo below is a real 0.
    EXPECT_FALSE(practice.chase.howLongFollow.has_value());
    EXPECT_FALSE(practice.stunTime.has_value());
    EXPECT_FALSE(practice.enemyFootstepSounds);
    EXPECT_EQ(practice.shotgunAmmo, 0);
    EXPECT_TRUE(practice.practiceGameOver);
    // Only Extreme sees further and shortens the ragdoll times.
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard, Difficulty::Practice}) {
        EXPECT_EQ(rulesFor(d).seeRange, 550);
        EXPECT_FALSE(rulesFor(d).ragdollFadeDelay.has_value());
    }
    EXPECT_EQ(rulesFor(Difficulty::Extreme).seeRange, 700);
}
