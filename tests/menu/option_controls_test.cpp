/*
 * Drives the menu scene through its controls and checks what reaches the store, what the controls
 * show and what happens to the scenery and the render quality. A test usually fills the store,
 * loads the scene, opens a screen, acts on a control and then reads the store or a component. The
 * order matters: controls take their state from the store as the scene is built, so a value meant
 * to be shown has to be stored before the load. The store belongs to the fixture and outlives a
 * reload, which lets a test leave the menu and come back to what was kept.
 */
#include <gtest/gtest.h>

#include "menu/dropdownoptions.hpp"
#include "menu_fixture.hpp"
#include "platform/render/render_world.hpp"
#include "platform/ui/slider.hpp"

using namespace fivedays;
using fixtures::RecordingStore;

namespace {

enum class Screen { Title, NewGame, Options };

// One on/off control: where it is, its key, what a tap from its first-start state writes, and
// then what the tap back writes.
struct ToggleRow {
    const char* toggle;
    Screen screen;
    const char* key;
    int firstTap;
    int secondTap;
};
// The two music rows share one key, so the title screen and the options screen are two views of
// the same setting. A first tap writes 1 in each row, but 1 does not mean "on" throughout: it
// turns the ghost girl, intro, limping and music off, and fog, locks and nightmare on.
const ToggleRow kToggles[] = {
    {"GhostGirlToggle", Screen::NewGame, keys::vexandriaOnOff, 1, 0},
    {"IntroToggle", Screen::NewGame, keys::introOnOff, 1, 0},
    {"LimpingToggle", Screen::NewGame, keys::limpingOnOff, 1, 0},
    {"NightmareToggle", Screen::NewGame, keys::NightMareOnOff, 1, 0},
    {"FogToggle", Screen::NewGame, keys::fogOnOff, 1, 0},
    {"LocksToggle", Screen::NewGame, keys::twoLocksOnOff, 1, 0},
    {"MusicToggle", Screen::Options, keys::musikOnOff, 1, 0},
    {"TitleMusicToggle", Screen::Title, keys::musikOnOff, 1, 0},
};

}  // namespace

class OptionControls : public fixtures::MenuScene {
protected:
    // Call this after a load. Title needs no step of its own, because a loaded menu already stands
    // there.
    void open(Screen s) {
        if (s == Screen::NewGame) openNewGame();
        if (s == Screen::Options) openOptions();
    }
};

TEST_F(OptionControls, every_toggle_writes_its_key_at_once_for_each_choice) {
    for (const auto& row : kToggles) {
        // A new store for each row keeps one row's writes out of the next. The two music rows
        // would otherwise see each other's value under their common key.
        store = RecordingStore{};
        loadAnswered();
        open(row.screen);
        ASSERT_TRUE(tap(row.toggle)) << row.toggle;
        // Compares the whole list of writes, not just the last value, so a stray write during
        // loading or opening would fail here as well as a doubled one.
        EXPECT_EQ(store.writesOf(row.key), (std::vector<RecordingStore::Write>{{row.key, row.firstTap}})) << row.toggle;
        ASSERT_TRUE(tap(row.toggle)) << row.toggle;
        EXPECT_EQ(store.getInt(row.key), row.secondTap) << row.toggle;
    }
}

TEST_F(OptionControls, every_control_shows_the_stored_state_when_created_and_an_unknown_value_changes_nothing) {
    // toggle, its screen, key, stored value, shown on (the scene's own state for a value it does not know)
    const Screen title = Screen::Title, game = Screen::NewGame, device = Screen::Options;
    // Unknown values such as 7, -3 or 9 sit beside known ones, to show that each control falls
    // back to its scene state: on for the ghost girl, off for fog, Easy for the difficulty and
    // high for the graphics.
    struct Case {
        const char* toggle;
        Screen screen;
        const char* key;
        int stored;
        bool on;
    } cases[] = {
        {"GhostGirlToggle", game, keys::vexandriaOnOff, 0, true},
        {"GhostGirlToggle", game, keys::vexandriaOnOff, 1, false},
        {"GhostGirlToggle", game, keys::vexandriaOnOff, 7, true},
        {"IntroToggle", game, keys::introOnOff, 1, false},
        {"IntroToggle", game, keys::introOnOff, 7, true},
        {"LimpingToggle", game, keys::limpingOnOff, 1, false},
        {"LimpingToggle", game, keys::limpingOnOff, -3, true},
        {"FogToggle", game, keys::fogOnOff, 1, true},
        {"FogToggle", game, keys::fogOnOff, 7, false},
        {"LocksToggle", game, keys::twoLocksOnOff, 1, true},
        {"LocksToggle", game, keys::twoLocksOnOff, 0, false},
        {"NightmareToggle", game, keys::NightMareOnOff, 1, true},
        {"NightmareToggle", game, keys::NightMareOnOff, 0, false},
        {"hardDiffToggle", game, keys::DifficultyData, 2, true},
        {"easyDiffToggle", game, keys::DifficultyData, 2, false},
        {"easyDiffToggle", game, keys::DifficultyData, 9, true},
        {"MusicToggle", device, keys::musikOnOff, 1, false},
        {"MusicToggle", device, keys::musikOnOff, 7, true},
        {"TitleMusicToggle", title, keys::musikOnOff, 1, false},
        {"TitleMusicToggle", title, keys::musikOnOff, 7, true},
        {"HighQualityToggle", device, keys::graphSettings, 1, false},
        {"LowQualityToggle", device, keys::graphSettings, 1, true},
        {"HighQualityToggle", device, keys::graphSettings, 7, true},
        {"LowQualityToggle", device, keys::graphSettings, 7, false},
    };
    for (const auto& c : cases) {
        store = RecordingStore{};
        // This is itself a recorded write, and the single one the count below allows.
        store.setInt(c.key, c.stored);
        loadAnswered();
        open(c.screen);
        EXPECT_EQ(isOn(c.toggle), c.on) << c.toggle << " from " << c.stored;
        // Showing a state writes nothing.
        EXPECT_EQ(store.writesOf(c.key).size(), 1u) << c.toggle << " from " << c.stored;
    }
}

TEST_F(OptionControls, the_ghost_girl_figure_follows_her_toggle) {
    // Stored 1 means she is switched off, so the figure starts hidden and the one tap has to bring
    // it back by writing 0.
    store.setInt(keys::vexandriaOnOff, 1);
    loadAnswered();
    EXPECT_FALSE(shown("Scenery/vexandria"));
    openNewGame();
    tap("GhostGirlToggle");
    EXPECT_TRUE(shown("Scenery/vexandria"));
    EXPECT_EQ(store.getInt(keys::vexandriaOnOff), 0);
}

TEST_F(OptionControls, the_enemy_chooser_writes_its_choice_and_shows_the_figures_it_leaves_in) {
    struct Case {
        int index;
        bool krolla, granpa;
    } cases[] = {{2, false, true}, {1, true, false}, {0, true, true}};
    loadAnswered();
    openNewGame();
    for (const auto& c : cases) {
        choose("KrollaGrampsBothToggle", c.index);
        EXPECT_EQ(store.getInt(keys::krollagrampsboth), c.index);
        EXPECT_EQ(shown("Scenery/krolla"), c.krolla) << c.index;
        EXPECT_EQ(shown("Scenery/granpa"), c.granpa) << c.index;
    }
    // Shown from the store when the menu opens again; an unknown value leaves the scene's figures.
    for (int stored : {1, 2, 5}) {
        store.setInt(keys::krollagrampsboth, stored);
        loadAnswered();
        openNewGame();
        // A stored 5 matches no entry, so the chooser stays at 0 and both figures remain. For 1
        // and 2 the chooser takes the stored index.
        EXPECT_EQ(component<platform::ui::Dropdown>("KrollaGrampsBothToggle").value, stored == 5 ? 0 : stored);
        EXPECT_EQ(shown("Scenery/krolla"), stored != 2) << stored;
        EXPECT_EQ(shown("Scenery/granpa"), stored != 1) << stored;
    }
}

TEST_F(OptionControls, each_difficulty_writes_its_level_and_keeps_one_toggle_on) {
    const char* names[] = {"easyDiffToggle", "normalDiffToggle", "hardDiffToggle", "extremeDiffToggle",
                           "practiceDiffToggle"};
    loadAnswered();
    openNewGame();
    // The level is also the index into the names and texts, for example 2 for hard and 4 for
    // practice. Easy comes last because it is the scene's own state: by then another level is on,
    // and the tap has something to change.
    for (int level : {2, 3, 4, 1, 0}) {
        ASSERT_TRUE(tap(names[level])) << level;
        EXPECT_EQ(store.getInt(keys::DifficultyData), level);
        for (int other = 0; other < 5; ++other) EXPECT_EQ(isOn(names[other]), other == level) << level << "/" << other;
        // The description of exactly that level.
        const char* texts[] = {"diffEasyText", "diffNormalText", "diffHardText", "diffExtremeText", "diffPractiseText"};
        for (int other = 0; other < 5; ++other) EXPECT_EQ(shown(texts[other]), other == level) << level;
    }
}

TEST_F(OptionControls, practice_keeps_both_enemies_chosen_in_every_frame_and_hides_the_chooser) {
    loadAnswered();
    openNewGame();
    // Picks one enemy first, so that the 0 found after the practice tap must have been written by
    // practice itself.
    choose("KrollaGrampsBothToggle", 1);
    tap("practiceDiffToggle");
    EXPECT_EQ(store.getInt(keys::krollagrampsboth), 0);
    EXPECT_FALSE(shown("ChooseEnemy"));
    // Both figures are hidden here although the stored 0 means both enemies. In practice the
    // scenery does not follow the chooser's key.
    EXPECT_FALSE(shown("Scenery/krolla"));
    EXPECT_FALSE(shown("Scenery/granpa"));
    for (int value : {1, 2}) {
        store.setInt(keys::krollagrampsboth, value);  // as a stale chooser would leave it
        // One frame is enough for the stored 1 or 2 to be put back to 0, so the rule is applied
        // while the screen runs and not just at the tap.
        frames(1);
        EXPECT_EQ(store.getInt(keys::krollagrampsboth), 0);
    }
    // A later Easy plays both, and the chooser is back.
    tap("easyDiffToggle");
    EXPECT_TRUE(shown("ChooseEnemy"));
    EXPECT_TRUE(shown("Scenery/krolla"));
    EXPECT_TRUE(shown("Scenery/granpa"));
    // The earlier choice of 1 is not restored when practice ends.
    EXPECT_EQ(component<platform::ui::Dropdown>("KrollaGrampsBothToggle").value, 0);
}

TEST_F(OptionControls, extreme_always_plays_both_enemies_and_locks_the_chooser) {
    // Starts from a single enemy, so that extreme has a choice to override: 2 must become 0 in the
    // chooser and in the store.
    store.setInt(keys::krollagrampsboth, 2);
    loadAnswered();
    openNewGame();
    tap("extremeDiffToggle");
    auto& chooser = component<platform::ui::Dropdown>("KrollaGrampsBothToggle");
    EXPECT_EQ(chooser.value, 0);
    EXPECT_FALSE(chooser.interactable);
    EXPECT_EQ(store.getInt(keys::krollagrampsboth), 0);
    EXPECT_TRUE(shown("Scenery/krolla"));
    EXPECT_TRUE(shown("Scenery/granpa"));
    // Leaving extreme unlocks the same chooser component. The reference taken above stays usable
    // because the scene is not reloaded in between.
    tap("hardDiffToggle");
    EXPECT_TRUE(chooser.interactable);
}

TEST_F(OptionControls, the_first_choice_after_the_screen_opens_writes_even_the_stored_level) {
    store.setInt(keys::DifficultyData, 0);
    loadAnswered();
    openNewGame();
    auto& difficulty = component<dropDownOptions>("Difficulty");
    // The first entry is the test's own setInt and the second comes from the tap. They are equal,
    // which is the point: choosing the level that is already stored still writes it once per
    // visit.
    const std::vector<RecordingStore::Write> storedThenChosen = {{keys::DifficultyData, 0}, {keys::DifficultyData, 0}};
    tap("easyDiffToggle");
    EXPECT_EQ(store.writesOf(keys::DifficultyData), storedThenChosen);
    // Chosen during this visit: its toggle takes no more taps, and choosing it again writes nothing.
    tap("easyDiffToggle");
    // Calls the handler directly, so the write is shown to be held back by the handler too and not
    // only by a toggle that ignores taps.
    difficulty.SetEasyDiff();
    EXPECT_EQ(store.writesOf(keys::DifficultyData), storedThenChosen);
    EXPECT_TRUE(isOn("easyDiffToggle"));
    // Back to the title and in again: a new visit, whose first choice writes again.
    tap("BackButton");
    openNewGame();
    difficulty.SetEasyDiff();
    EXPECT_EQ(store.writesOf(keys::DifficultyData).size(), 3u);
}

TEST_F(OptionControls, graphics_choices_write_their_key_and_set_the_quality_level) {
    loadAnswered();
    auto& render = world->system<platform::render::RenderWorld>();
    openOptions();
    tap("LowQualityToggle");
    EXPECT_EQ(store.getInt(keys::graphSettings), 1);
    // Key and quality level run in opposite directions: low stores 1 and sets level 0, while high
    // stores 0 and sets level 1.
    EXPECT_EQ(render.qualityLevel(), 0);
    EXPECT_FALSE(component<platform::ui::Toggle>("LowQualityToggle").interactable);
    tap("HighQualityToggle");
    EXPECT_EQ(store.getInt(keys::graphSettings), 0);
    EXPECT_EQ(render.qualityLevel(), 1);
    EXPECT_TRUE(isOn("HighQualityToggle"));
    EXPECT_FALSE(isOn("LowQualityToggle"));
}

TEST_F(OptionControls, the_stored_quality_is_applied_when_a_scene_starts_and_an_unknown_value_changes_nothing) {
    struct Case {
        int stored;
        int levelBefore, levelAfter;
    } cases[] = {{1, 1, 0}, {0, 0, 1}, {2, 0, 0}, {2, 1, 1}};
    for (const auto& c : cases) {
        store = RecordingStore{};
        store.setInt(keys::graphSettings, c.stored);
        // The callback sets the level before the scene applies the stored one. Set afterwards, it
        // would overwrite the result being checked.
        load([&](platform::World& w) { w.system<platform::render::RenderWorld>().setQualityLevel(c.levelBefore); });
        EXPECT_EQ(world->system<platform::render::RenderWorld>().qualityLevel(), c.levelAfter) << c.stored;
    }
}

TEST_F(OptionControls, the_sensitivity_slider_starts_at_150_and_keeps_a_change_at_once) {
    loadAnswered();
    openOptions();
    EXPECT_EQ(store.getInt(keys::SensSlideData), 150);
    auto& slider = component<platform::ui::Slider>("SensitivitySlider");
    EXPECT_EQ(slider.value, 150);
    // The slider works in floats and the key holds an int, so 212.0 is read back as 212.
    slider.setValue(212.0f);
    EXPECT_EQ(store.getInt(keys::SensSlideData), 212);
    // The next visit shows what was kept.
    loadAnswered();
    openOptions();
    EXPECT_EQ(component<platform::ui::Slider>("SensitivitySlider").value, 212);
}
