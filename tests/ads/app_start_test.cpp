/*
 * Checks that time and sound recover from a stopped game, and that the loading spinner's speed
 * does not depend on frame rate. The start-up tests first put a world into the stopped state, then
 * load a scene or add a component and read the values back. They do so before running a frame,
 * which pins the reset to loading or creation rather than to a later update.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ads/appstart.hpp"
#include "ads/rotateloadingsnurra.hpp"
#include "menu/buttonclicks.hpp"
#include "menu/normalplay.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/world.hpp"

using namespace fivedays;

namespace {

platform::audio::AudioSystem& audio(platform::World& world) {
    return world.system<platform::audio::AudioSystem>();
}

// What a game left behind: time stopped, the sound faded out and paused.
void leaveTheGameStopped(platform::World& world) {
    world.time().timeScale = 0;
    audio(world).setMasterVolume(0.1f);
    audio(world).setPaused(true);
}

}  // namespace

TEST(AppStart, the_first_scene_brings_time_and_sound_back_as_soon_as_it_has_loaded) {
    platform::World world({FIVEDAYS_DEFAULT_ASSETS, nullptr, 1});
    leaveTheGameStopped(world);
    world.loadSceneNow("Splash");
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(audio(world).masterVolume(), 1);
    EXPECT_FALSE(audio(world).paused());
    // The old start-up component opens the menu when asked.
    world.frame(0.02f);
    // The menu is checked one frame after the request, which gives the scene change time to
    // happen.
    world.find("AppStart")->require<StartTheApp>().ToMainMenu();
    world.frame(0.02f);
    EXPECT_EQ(world.sceneName(), "Menu");
}

TEST(AppStart, loading_any_scene_but_the_first_leaves_time_and_sound_as_they_are) {
    platform::World world({FIVEDAYS_DEFAULT_ASSETS, nullptr, 1});
    world.loadSceneNow("Splash");
    auto& keeper = world.createObject("Keeper");
    // The keeper has to survive both loads, since its component is what sees the scenes change.
    world.dontDestroyOnLoad(keeper);
    keeper.addComponent<PlayVideoAds>();
    audio(world).setMasterVolume(0.1f);
    audio(world).setPaused(true);
    world.loadSceneNow("Scene");
    EXPECT_FLOAT_EQ(audio(world).masterVolume(), 0.1f);
    EXPECT_TRUE(audio(world).paused());
    // Going back to the first scene shows that the same surviving component does reset the sound
    // there.
    world.loadSceneNow("Splash");
    EXPECT_EQ(audio(world).masterVolume(), 1);
    EXPECT_FALSE(audio(world).paused());
}

TEST(AppStart, scenes_the_player_comes_back_to_reset_time_and_sound_when_they_are_created) {
    // component made on a fresh object, and whether it resumes paused audio
    struct Case {
        const char* name;
        void (*add)(platform::GameObject&);
        bool resumesAudio;
    } cases[] = {
        {"backToMenu", [](platform::GameObject& o) { o.addComponent<backToMenu>(); }, false},
        {"soundEffectsMenu", [](platform::GameObject& o) { o.addComponent<soundEffectsMenu>(); }, true},
    };
    for (const auto& c : cases) {
        platform::World world;
        leaveTheGameStopped(world);
        c.add(world.createObject("Holder"));
        EXPECT_EQ(world.time().timeScale, 1) << c.name;
        EXPECT_EQ(audio(world).masterVolume(), 1) << c.name;
        // A component that does not resume audio must leave it paused, hence the negation.
        EXPECT_EQ(audio(world).paused(), !c.resumesAudio) << c.name;
    }
}

TEST(LoadingSpinner, turns_at_200_degrees_a_second_whatever_the_frame_rate) {
    for (float frame : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        platform::World world;
        auto& spinner = world.createObject("LoadingSnurra");
        spinner.addComponent<RotateLoadingSnurra>();
        // Rounds to the nearest whole frame: at 1/144 s, 64.8 becomes 65 frames, or about 0.451 s.
        const int frames = static_cast<int>(0.45f / frame + 0.5f);
        for (int i = 0; i < frames; ++i) world.frame(frame);
        const float seconds = static_cast<float>(frames) * frame;
        // Uses the time really simulated, not 0.45 s, so rounding does not count as an error. At
        // 1/60 s, 27 frames give -90 degrees.
        const platform::Quat expected = glm::angleAxis(glm::radians(-200 * seconds), platform::Vec3{0, 0, 1});
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The limit allows about half a degree of difference.
        EXPECT_GT(std::abs(glm::dot(spinner.transform().rotation(), expected)), 0.99999f) << frame;
        EXPECT_NEAR(seconds, 0.45f, frame);
    }
}
