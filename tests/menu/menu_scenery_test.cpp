/*
 * Checks what the menu shows and plays around its buttons: music, night ambience, props, title
 * figures, ghost girl and bear trap. Most tests fill the settings store, load the menu from it and
 * compare the scene with a table of expected results, while others switch the toggles and watch
 * the scene follow. Two settings work together throughout: the look decides which music holder is
 * active, and the music setting decides whether either is. That setting is stored inverted, 0 for
 * on and 1 for off. The last test stands apart and runs the script that generates the menu.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "menu/menucontrol.hpp"
#include "menu/musiccontrols.hpp"
#include "menu_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/render/renderer.hpp"

using namespace fivedays;

class MenuScenery : public fixtures::MenuScene {
protected:
    // Music is judged by whether its holder object is active, not by asking an audio source.
    bool music() const { return shown("Music/musicHolder"); }
    bool nightmareMusic() const { return shown("Music/NightmareMusicHolder"); }
    // Gives an empty string when the material or its texture is absent, so a bare prop fails the
    // comparison with a readable message instead of crashing the test.
    std::string propTexture(const std::string& prop) const {
        const auto* material = component<platform::render::Renderer>(prop).sharedMaterial(0);
        return material && material->mainTexture ? material->mainTexture->name : "";
    }
};

TEST_F(MenuScenery, music_plays_in_the_current_look_and_only_while_it_is_on) {
    loadAnswered();
    EXPECT_TRUE(music());
    EXPECT_FALSE(nightmareMusic());
    openNewGame();
    tap("NightmareToggle");
    EXPECT_FALSE(music());
    EXPECT_TRUE(nightmareMusic());
    EXPECT_TRUE(shown("Scenery/Rats"));
    EXPECT_EQ(propTexture("Scenery/NightmareProps/Object1"), "menu/nightmare_wood");
    EXPECT_EQ(propTexture("ShotgunPart1"), "menu/nightmare_metal");
    // Music off while the nightmare look is on silences the nightmare music.
    tap("BackButton");
    openOptions();
    tap("MusicToggle");
    EXPECT_FALSE(music());
    EXPECT_FALSE(nightmareMusic());
    // Switching the look with music off starts no music.
    tap("CloseButton");
    openNewGame();
    tap("NightmareToggle");
    // Two taps go from nightmare to normal and back, so both changes of look happen with the music
    // off and the nightmare look is the one left on.
    tap("NightmareToggle");
    EXPECT_FALSE(music());
    EXPECT_FALSE(nightmareMusic());
    EXPECT_EQ(propTexture("Scenery/NightmareProps/Object19"), "menu/nightmare_brick");
    // Music back on plays the music of the look now chosen.
    tap("BackButton");
    openOptions();
    tap("MusicToggle");
    EXPECT_TRUE(nightmareMusic());
    EXPECT_FALSE(music());
}

TEST_F(MenuScenery, the_title_and_the_options_music_toggles_agree_and_switch_the_current_look) {
    // Only the look is stored. The music setting is left out and counts as on, so the first tap on
    // the title toggle turns it off.
    store.setInt(keys::NightMareOnOff, 1);
    loadAnswered();
    ASSERT_TRUE(tap("TitleMusicToggle"));
    EXPECT_FALSE(nightmareMusic());
    EXPECT_FALSE(music());
    openOptions();
    EXPECT_FALSE(isOn("MusicToggle"));
    tap("MusicToggle");
    EXPECT_TRUE(nightmareMusic());
    tap("CloseButton");
    EXPECT_TRUE(isOn("TitleMusicToggle"));
    // Off from the title again: the options toggle shows it on its next showing.
    tap("TitleMusicToggle");
    openOptions();
    EXPECT_FALSE(isOn("MusicToggle"));
    EXPECT_EQ(store.getInt(keys::musikOnOff), 1);
}

TEST_F(MenuScenery, the_night_ambience_plays_while_music_is_on) {
    // Looks the source up at each call, because every load replaces the world and a reference kept
    // from an earlier one would dangle.
    auto ambience = [this]() -> platform::audio::AudioSource& {
        return component<platform::audio::AudioSource>("NightAmbience");
    };
    struct Case {
        int stored;
        // Only a stored 0 means on; 7 stands for any other value and is treated as off.
        bool plays;
    } cases[] = {{0, true}, {1, false}, {7, false}};
    for (const auto& c : cases) {
        // Assigning a new store empties both the values and the recorded writes but keeps the same
        // object, so the pointer held by the world stays valid.
        store = fixtures::RecordingStore{};
        store.setInt(keys::musikOnOff, c.stored);
        loadAnswered();
        EXPECT_EQ(ambience().isPlaying(), c.plays) << c.stored;
    }
    // The last case left the sound off, so turnOn has something to change.
    auto& sound = component<stopMusik>("NightAmbience");
    sound.turnOn();
    EXPECT_TRUE(ambience().isPlaying());
    EXPECT_TRUE(sound.musicOnOff);
    EXPECT_EQ(store.getInt(keys::musikOnOff), 0);
    sound.turnOff();
    EXPECT_FALSE(ambience().isPlaying());
    EXPECT_FALSE(sound.musicOnOff);
    EXPECT_EQ(store.getInt(keys::musikOnOff), 1);
}

TEST_F(MenuScenery, the_menu_opens_in_the_stored_look_with_the_stored_music) {
    struct Case {
        int nightmare, music;
        // The rats follow the look alone: with nightmare 1 and music 1 nothing plays, yet they are
        // shown.
        bool normalPlays, nightmarePlays, rats;
    } cases[] = {
        {0, 0, true, false, false}, {1, 0, false, true, true}, {1, 1, false, false, true}, {0, 1, false, false, false}};
    for (const auto& c : cases) {
        store = fixtures::RecordingStore{};
        store.setInt(keys::NightMareOnOff, c.nightmare);
        store.setInt(keys::musikOnOff, c.music);
        loadAnswered();
        EXPECT_EQ(music(), c.normalPlays) << c.nightmare << c.music;
        EXPECT_EQ(nightmareMusic(), c.nightmarePlays) << c.nightmare << c.music;
        EXPECT_EQ(shown("Scenery/Rats"), c.rats) << c.nightmare << c.music;
        EXPECT_EQ(propTexture("Object13"), c.nightmare ? "menu/nightmare_wood" : "wood_floor");
    }
}

TEST_F(MenuScenery, the_figures_act_their_loop_and_the_ghost_girl_visits_her_four_places) {
    loadAnswered();
    auto& loop = component<menuControl>("MenuControl");
    auto& granpa = component<platform::anim::Animation>("granpaAnim");
    auto& krolla = component<platform::anim::Animation>("krollaAnim");
    EXPECT_TRUE(krolla.isPlaying("idle"));
    EXPECT_TRUE(granpa.isPlaying("search"));
    std::set<int> places;
    // Steps to an absolute time, so rounding to whole frames does not add up over the passes. The
    // small margin keeps an accumulated rounding error from costing one frame more.
    auto runUntil = [&](double t) {
        while (world->time().time() < t - 1e-6) world->frame(kFrame);
    };
    // The place varies from pass to pass, and 24 passes give each of the four many chances to turn
    // up before the set is compared.
    for (int pass = 0; pass < 24; ++pass) {
        const double loopStart = menuControl::kLoopSeconds * pass;
        runUntil(loopStart + 7.5);  // 6.5 s in, the old man shoots
        EXPECT_TRUE(granpa.isPlaying("shootGun")) << pass;
        // At speed 0.8 the clip lasts 1 / 0.8 = 1.25 times its own length.
        EXPECT_FLOAT_EQ(granpa["shootGun"].speed, 0.8f);
        runUntil(loopStart + 10);  // 8.5 s in, she has moved and the old woman looks about
        EXPECT_TRUE(krolla.isPlaying("Look")) << pass;
        int place = static_cast<int>(loop.RandomVexandria);
        ASSERT_GE(place, 1);
        ASSERT_LE(place, 4);
        places.insert(place);
        // The number picks the marker by name: place 3 must put her on vexandriaSP3.
        auto target = at("vexandriaSP" + std::to_string(place)).transform().position();
        EXPECT_LT(glm::length(at("Scenery/vexandria").transform().position() - target), 1e-4f);
    }
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(MenuScenery, the_title_figures_are_the_enemies_the_stored_mode_plays) {
    struct Case {
        int difficulty, choice;
        // Choice 1 keeps only krolla and 2 only granpa. Difficulty 4 hides both whatever the
        // choice, and 9, which is no valid choice, counts as both.
        bool krolla, granpa;
    } cases[] = {
        {0, 0, true, true}, {1, 1, true, false}, {2, 2, false, true}, {4, 1, false, false}, {0, 9, true, true}};
    for (const auto& c : cases) {
        store = fixtures::RecordingStore{};
        store.setInt(keys::DifficultyData, c.difficulty);
        store.setInt(keys::krollagrampsboth, c.choice);
        loadAnswered();
        EXPECT_EQ(shown("Scenery/krolla"), c.krolla) << c.difficulty << "/" << c.choice;
        EXPECT_EQ(shown("Scenery/granpa"), c.granpa) << c.difficulty << "/" << c.choice;
    }
}

TEST_F(MenuScenery, the_bear_trap_snaps_shut_at_the_first_tap_only) {
    loadAnswered();
    EXPECT_TRUE(shown("beartrapOpen"));
    EXPECT_FALSE(shown("beartrapClose"));
    ASSERT_TRUE(tap("BearTrapButton"));
    EXPECT_FALSE(shown("beartrapOpen"));
    EXPECT_TRUE(shown("beartrapClose"));
    at("beartrapClose").setActive(false);  // as if it had been reset: a second tap does nothing
    // The result is ignored because the button may be gone by now. What counts is that neither
    // trap is shown afterwards.
    tap("BearTrapButton");
    EXPECT_FALSE(shown("beartrapClose"));
    EXPECT_FALSE(shown("beartrapOpen"));
}

TEST(MenuGenerator, the_committed_menu_is_what_the_script_writes) {
    // The tools folder is found next to the assets folder, and python3 must be on the path. An
    // exit status of 0 means the committed menu matches.
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_menu.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_menu.py and commit the result";
}
