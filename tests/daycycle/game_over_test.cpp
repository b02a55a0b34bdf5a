// The game over after the last day: three cut-scenes in turn, kept across games in the settings,
// or the practice screen, and then the main menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "daycycle/playerdead.hpp"
#include "platform/scene/world.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"

using namespace fivedays;

namespace {

// The order fixes the scene numbers: shownSet() returns the index plus one, so the car is 1, the
// roof 2 and the subway 3.
const char* const kSets[] = {"GameOverScenes/GameOverSceneCarScene", "GameOverScenes/GameOverSceneRoofScene",
                             "GameOverScenes/GameOverSceneSubwayScene"};

class GameOver : public fixtures::GameScene {
protected:
    // Returns the number of the first set whose own active flag is on, or 0 when none is; a path
    // missing from the scene throws in at().
    int shownSet() const {
        for (int i = 0; i < 3; ++i)
            if (active(kSets[i])) return i + 1;
        return 0;
    }
};

}  // namespace

TEST_F(GameOver, three_games_show_the_three_scenes_in_turn_and_each_ends_in_the_menu) {
    struct Turn {
        int stored, scene, next;
        double seconds;  // real time to the menu; the car scene runs 7 s of its game time at half speed
    };
    // The setting steps 0, 1, 2 and back to 0, and the fourth row proves the wrap. Keep the rows
    // in order: each starts from the value the game before it stored.
    const Turn turns[] = {{0, 1, 1, 40.4}, {1, 2, 2, 27.38}, {2, 3, 0, 31.1}, {0, 1, 1, 40.4}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.scene);
        ASSERT_EQ(store.getInt(keys::GameOverSceneData), t.stored);
        load();
        frames(1);
        component<playerDead>("GameController").randomGameOverScene();
        EXPECT_EQ(store.getInt(keys::GameOverSceneData), t.next);
        runFor(0.5f);
        EXPECT_EQ(shownSet(), t.scene);
        EXPECT_FALSE(active("Player"));
        EXPECT_FALSE(active("PlayerControls/JoystickParent"));
        int framesRun = 0;
        // The cap of 3600 frames, 60 s, turns a scene that never ends into a failed assertion
        // instead of a hang.
        while (world->sceneName() == "Scene" && framesRun < 60 * 60) {
            frames(1);
            ++framesRun;
        }
        ASSERT_EQ(world->sceneName(), "Menu");
        // Adds back the half second run before the loop: 40.4 s means about 2394 frames counted
        // here.
        EXPECT_NEAR(framesRun * kFrame + 0.5, t.seconds, 0.25);
    }
}

TEST_F(GameOver, practice_shows_the_plain_screen_and_leaves_the_turn_alone) {
    store.setInt(keys::DifficultyData, 4);
    // A cut-scene game would turn this 2 into 0, so reading 2 at the end shows that practice did
    // not take a turn.
    store.setInt(keys::GameOverSceneData, 2);
    load();
    frames(1);
    component<playerDead>("GameController").randomGameOverScene();
    runFor(1.8f + 2 + 0.2f);
    EXPECT_EQ(shownSet(), 0);
    EXPECT_TRUE(active("GameOverCanvas/GameOverText"));
    EXPECT_TRUE(active("Player")) << "no cut-scene takes the player's place";
    runFor(10);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_EQ(store.getInt(keys::GameOverSceneData), 2);
}

TEST(EndDayAssets, the_committed_scene_part_clips_and_sounds_match_their_generator) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_endday.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_endday.py and commit the result";
}
