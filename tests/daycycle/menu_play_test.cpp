/*
 * Loads the menu scene, clicks its play button by name and checks that the game scene is current
 * two frames later.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"

TEST(PlainMenu, the_play_button_opens_the_game) {
    platform::MemorySettings store;
    platform::World world({FIVEDAYS_DEFAULT_ASSETS, &store, 1});
    world.loadSceneNow("Menu");
    world.frame(1.0f / 60);
    ASSERT_TRUE(platform::ui::UiSystem::of(world).clickByName("PlayButton"));
    world.frame(1.0f / 60);
    world.frame(1.0f / 60);
    EXPECT_EQ(world.sceneName(), "Scene");
}
