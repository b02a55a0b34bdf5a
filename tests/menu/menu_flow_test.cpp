/*
 * Plays the menu from the first tap to the running game and back, and checks that what was chosen
 * on the way is what the next scene uses. The tests tap widgets by name through the fixture, which
 * steps two frames after each tap, and then read visibility, component values and the settings
 * store. The store outlives each world, so it carries choices across a reload, while world
 * services such as the application start afresh. playThrough is the shared route into the game and
 * needs the new-game screen to be open already.
 */
#include <gtest/gtest.h>

#include "ads/fetchads.hpp"
#include "daycycle/startnewday.hpp"
#include "menu_fixture.hpp"
#include "platform/animation/animation.hpp"
#include "platform/app/application.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/slider.hpp"
#include "player/savesensitivitydata.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::app::Application;
using platform::app::WebLink;

class MenuFlow : public fixtures::MenuScene {
protected:
    // Play → the new-game options → the mission → the tips → play: the game scene loads.
    void playThrough() {
        ASSERT_TRUE(tap("ContinueButton"));  // the new-game screen's
        EXPECT_TRUE(shown("MissionScreen"));
        ASSERT_TRUE(tap("ContinueButton"));  // the mission screen's
        EXPECT_TRUE(shown("TipScreen"));
        // Clicked directly instead of through tap, which would run two frames and could step past
        // the loading screen before it is looked at.
        ASSERT_TRUE(world->system<platform::ui::UiSystem>().clickByName("PlayGameButton"));
        world->frame(kFrame);
        // The loading screen is drawn for a frame before the game scene is built.
        EXPECT_TRUE(shown("LoadingScreen"));
        EXPECT_TRUE(shown("LoadingSnurra"));
        EXPECT_FALSE(shown("TipScreen"));
        EXPECT_FALSE(shown("allButtons"));  // nothing of the menu is left to tap
        EXPECT_EQ(world->sceneName(), "Menu");
        frames(2);
        // A failed ASSERT here or in the fixture's helpers leaves only that helper, and the
        // calling test runs on.
        ASSERT_EQ(world->sceneName(), "Scene");
    }
};

TEST_F(MenuFlow, a_first_start_asks_for_consent_then_plays_the_chosen_mode_in_the_game_scene) {
    // The store is empty at this point, so the consent question is shown and the values checked
    // below are the defaults.
    load();
    ASSERT_TRUE(shown("GDPRmenu"));
    ASSERT_TRUE(tap("AcceptButton"));
    openNewGame();
    // The documented first-start state.
    EXPECT_TRUE(isOn("easyDiffToggle"));
    EXPECT_EQ(component<platform::ui::Dropdown>("KrollaGrampsBothToggle").value, 0);
    EXPECT_TRUE(shown("Scenery/krolla") && shown("Scenery/granpa") && shown("Scenery/vexandria"));
    for (const char* on : {"GhostGirlToggle", "IntroToggle", "LimpingToggle"}) EXPECT_TRUE(isOn(on)) << on;
    for (const char* off : {"NightmareToggle", "FogToggle", "LocksToggle"}) EXPECT_FALSE(isOn(off)) << off;
    EXPECT_TRUE(shown("Music/musicHolder"));
    tap("BackButton");
    openOptions();
    EXPECT_TRUE(isOn("HighQualityToggle"));
    EXPECT_FALSE(isOn("LowQualityToggle"));
    EXPECT_TRUE(isOn("MusicToggle"));
    EXPECT_EQ(component<platform::ui::Slider>("SensitivitySlider").value, 150);
    EXPECT_EQ(store.getInt(keys::SensSlideData), 150);
    tap("CloseButton");
    openNewGame();

    ASSERT_TRUE(tap("hardDiffToggle"));
    choose("KrollaGrampsBothToggle", 2);
    // The toggle was on, as checked above, so this one tap turns the intro off.
    ASSERT_TRUE(tap("IntroToggle"));
    EXPECT_FALSE(shown("Scenery/krolla"));
    playThrough();

    // The game scene reads the choices: Hard, the old woman left out, no intro.
    EXPECT_EQ(store.getInt(keys::DifficultyData), 2);
    auto& day = component<StartNewDay>("GameController");
    // About 1020 frames, a second more than the 16 s the hand-over takes.
    frames(static_cast<int>(17 / kFrame));  // without the intro, day 1 hands over the controls after 16 s
    EXPECT_TRUE(day.IntroSceneStop);
    // The enemy that was left out is still in the scene with its collider and renderer switched
    // off, so the enabled flags are tested rather than whether the object is shown.
    EXPECT_FALSE(component<platform::physics::Collider>("KrollaParent").enabled());
    EXPECT_FALSE(component<platform::render::Renderer>("KrollaParent/KrollaBody/KrollaSkin").enabled());
    EXPECT_TRUE(component<platform::physics::Collider>("GranpaParent").enabled());
    EXPECT_TRUE(component<platform::render::Renderer>("GranpaParent/GranpaBody/GranpaSkin").enabled());
    // And the player plays: the stick walks him.
    bots::PlayerBot bot(*world);
    platform::Vec3 start = bot.feet();
    bot.push({0, 1});
    bot.seconds(1);
    bot.releaseStick();
    EXPECT_GT(glm::length(bot.feet() - start), 0.5f);
}

TEST_F(MenuFlow, a_player_leaving_a_paused_game_finds_the_menu_running_and_can_play_again) {
    loadAnswered();
    openNewGame();
    playThrough();
    // Back to the menu from the in-game options, which stop time and pause the sound.
    world->time().timeScale = 0;
    world->system<platform::audio::AudioSystem>().setPaused(true);
    // Called directly in place of a button. Time stands still here, so the change of scene must
    // not depend on game time passing.
    component<FetchAds>("GameController").ToMainMenu();
    frames(2);
    ASSERT_EQ(world->sceneName(), "Menu");
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(world->system<platform::audio::AudioSystem>().paused());
    EXPECT_TRUE(shown("menuButtons"));
    EXPECT_FALSE(shown("GDPRmenu"));
    // The shot comes 6.5 s into the figures' loop, so seeing it after 8 s also proves that time is
    // running again. With a time scale of 0 the loop would never get there.
    frames(static_cast<int>(8 / kFrame));  // the title figures act their loop
    EXPECT_TRUE(component<platform::anim::Animation>("granpaAnim").isPlaying("shootGun"));
    openNewGame();
    playThrough();
}

TEST_F(MenuFlow, back_and_close_lead_to_the_title_and_play_opens_the_options_again) {
    loadAnswered();
    openNewGame();
    EXPECT_FALSE(shown("StartButtons"));
    EXPECT_TRUE(shown("OptionButtons"));
    ASSERT_TRUE(tap("BackButton"));
    EXPECT_TRUE(shown("StartButtons"));
    // Opening the options a second time shows that Back left the play button usable.
    openNewGame();
    EXPECT_TRUE(shown("OptionButtons"));
    tap("BackButton");
    openOptions();
    EXPECT_TRUE(shown("OptionsMenu"));
    ASSERT_TRUE(tap("CloseButton"));
    EXPECT_TRUE(shown("StartButtons"));
    EXPECT_FALSE(shown("OptionsMenu"));
}

TEST_F(MenuFlow, a_sensitivity_set_in_the_menu_is_the_one_the_game_looks_with) {
    loadAnswered();
    openOptions();
    // 96 differs from the default of 150, so the game cannot pass by falling back on the default.
    component<platform::ui::Slider>("SensitivitySlider").setValue(96);
    tap("CloseButton");
    openNewGame();
    playThrough();
    frames(2);
    EXPECT_EQ(component<saveSensitivityData>("SensitivityHolder").sliderValue, 96);
}

TEST_F(MenuFlow, link_buttons_open_only_their_configured_page_and_hide_without_one) {
    // The links are set before the menu scene loads. MoreInfo is given none and Video one that is
    // refused, so both buttons must be hidden.
    load([](platform::World& w) {
        w.system<Application>().configure(WebLink::MoreGames, "https://games.example.org/maker");
        w.system<Application>().configure(WebLink::Video, "http://video.example.org/trailer");  // not https: none
    });
    ASSERT_TRUE(tap("AcceptButton"));
    auto& app = world->system<Application>();
    EXPECT_FALSE(shown("VideoButton"));
    EXPECT_FALSE(shown("MoreInfoButton"));
    ASSERT_TRUE(tap("MoreGamesButton"));
    // The whole list is compared, so a second page or a repeated one would fail as well.
    EXPECT_EQ(app.opened(), std::vector<std::string>{"https://games.example.org/maker"});
}

TEST_F(MenuFlow, quit_closes_the_game_where_the_platform_allows_it_and_is_hidden_elsewhere) {
    loadAnswered();
    ASSERT_TRUE(tap("QuitButton"));
    EXPECT_TRUE(world->system<Application>().quitRequested());
    // Loading again builds a new world, so the earlier quit request is gone. The store still holds
    // the consent answer, and no question covers the menu.
    load([](platform::World& w) { w.system<Application>().setCanQuit(false); });
    frames(1);
    EXPECT_FALSE(shown("QuitButton"));
    EXPECT_FALSE(world->system<Application>().quitRequested());
}
