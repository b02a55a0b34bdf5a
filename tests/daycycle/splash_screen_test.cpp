/*
 * Steps the splash scene at a fixed frame time and checks just before and just after each moment
 * when something should change.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void runFor(platform::World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.frame(kFrame);
}

}  // namespace

TEST(SplashScreen, shows_its_text_after_half_a_second_and_opens_the_menu_fourteen_seconds_later) {
    platform::MemorySettings store;
    platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 1});
    world.loadSceneNow("Splash");
    ASSERT_EQ(world.sceneBuildIndex(), 0);
    platform::Transform* text = world.find("SplashCanvas")->transform().find("Text");
    ASSERT_NE(text, nullptr);

    // The checks fall at 0.45 s and 0.55 s, around the text's 0.5 s, then at 14.45 s and 14.55 s,
    // around the menu's 14.5 s.
    runFor(world, 0.45f);
    EXPECT_FALSE(text->gameObject().activeSelf());
    runFor(world, 0.1f);
    EXPECT_TRUE(text->gameObject().activeSelf());

    runFor(world, 13.9f);
    EXPECT_EQ(world.sceneName(), "Splash");
    runFor(world, 0.1f);
    EXPECT_EQ(world.sceneName(), "Menu");
}
