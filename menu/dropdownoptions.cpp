/*
 * Turns five separate toggles into one difficulty choice. A toggle's callback or a Set method
 * leads to choose, which stores the level and sets the enemy pictures at once. Update then reads
 * the stored level back every frame and brings the toggles and the enemy chooser into line with
 * it, so the setting is the source of truth and the mode flags only tell whether a tap is a
 * repeat.
 */
#include "menu/dropdownoptions.hpp"

#include "menu/enemypictures.hpp"
#include "platform/scene/describe.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

namespace {
// The level number is at once the stored value, the index into both tables below and the argument
// of choose, so the three must keep the same order.
constexpr int kLevels = 5;
constexpr int kExtreme = static_cast<int>(Difficulty::Extreme);
constexpr int kPractice = static_cast<int>(Difficulty::Practice);
}  // namespace

void dropDownOptions::awake() {
    // Each listener captures its own level by value. The new toggle state is ignored, because
    // choose treats switching on and switching off alike.
    for (int level = 0; level < kLevels; ++level)
        toggle(level).onValueChanged.addListener(*this, [this, level](bool) { choose(level); });
}

void dropDownOptions::onEnable() {
    // Only the flags of the visit are cleared; the stored level stays, and update goes on showing
    // it.
    for (int level = 0; level < kLevels; ++level) *modeFlag(level) = false;
}

// Does no range check: level must be 0 to 4, as it indexes the table directly.
bool* dropDownOptions::modeFlag(int level) {
    bool* flags[kLevels] = {&easyModeOn, &normalModeOn, &hardModeOn, &extremeModeOn, &practiseModeOn};
    return flags[level];
}

platform::ui::Toggle& dropDownOptions::toggle(int level) const {
    const platform::Handle<platform::ui::Toggle>* toggles[kLevels] = {
        &easyDiffToggle, &normalDiffToggle, &hardDiffToggle, &extremeDiffToggle, &practiceDiffToggle};
    return **toggles[level];
}

void dropDownOptions::showLevel(int level) {
    // Setting the toggles without notifying keeps this from calling choose again through their
    // listeners.
    for (int other = 0; other < kLevels; ++other) toggle(other).setIsOnWithoutNotify(other == level);
}

void dropDownOptions::choose(int level) {
    if (*modeFlag(level)) {
        toggle(level).setIsOnWithoutNotify(true);  // a tap on the chosen level leaves it chosen
        return;
    }
    for (int other = 0; other < kLevels; ++other) {
        *modeFlag(other) = other == level;
        // The chosen toggle is locked and the other four are freed, so the next tap can only pick
        // a different level.
        toggle(other).interactable = other != level;
    }
    settings().setInt(keys::DifficultyData, level);
    showLevel(level);
    if (level == kPractice) {
        krolla->setActive(false);
        granpa->setActive(false);
        shotgunSound->setActive(false);
    } else if (level >= static_cast<int>(Difficulty::Hard)) {
        // Hard and Extreme show both figures whatever enemy choice is stored; Easy and Normal
        // follow the stored one.
        showEnemyChoice(0, *krolla, *granpa);
    } else {
        showEnemyChoice(settings().getInt(keys::krollagrampsboth), *krolla, *granpa);
    }
}

void dropDownOptions::update() {
    const int level = settings().getInt(keys::DifficultyData);
    // An unknown stored level leaves the toggles and the enemy chooser untouched.
    if (level < 0 || level >= kLevels) return;
    showLevel(level);
    if (level == kPractice) {
        // Kept at 0 every frame; written only when it differs, as every write reaches the disk.
        if (settings().getInt(keys::krollagrampsboth) != 0) settings().setInt(keys::krollagrampsboth, 0);
        KrollaGrampsBothToggle->setValue(0);
        ChooseEnemy->setActive(false);
        krolla->setActive(false);
        granpa->setActive(false);
        return;
    }
    // Undoes the hiding done for Practice once another level is stored.
    ChooseEnemy->setActive(true);
    if (level == kExtreme) KrollaGrampsBothToggle->setValue(0);  // Extreme plays both
    // The chooser is locked only at Extreme, where its value is held at 0.
    KrollaGrampsBothToggle->interactable = level != kExtreme;
}

FIVEDAYS_DESCRIBE(dropDownOptions, platform::Behaviour) {
    d.field("easyDiffToggle", &dropDownOptions::easyDiffToggle)
        .field("normalDiffToggle", &dropDownOptions::normalDiffToggle)
        .field("hardDiffToggle", &dropDownOptions::hardDiffToggle)
        .field("extremeDiffToggle", &dropDownOptions::extremeDiffToggle)
        .field("practiceDiffToggle", &dropDownOptions::practiceDiffToggle)
        .field("KrollaGrampsBothToggle", &dropDownOptions::KrollaGrampsBothToggle)
        .field("ChooseEnemy", &dropDownOptions::ChooseEnemy)
        .field("krolla", &dropDownOptions::krolla)
        .field("granpa", &dropDownOptions::granpa)
        .field("shotgunSound", &dropDownOptions::shotgunSound)
        .method("SetEasyDiff", &dropDownOptions::SetEasyDiff)
        .method("SetNormalDiff", &dropDownOptions::SetNormalDiff)
        .method("SetHardDiff", &dropDownOptions::SetHardDiff)
        .method("SetExtremeDiff", &dropDownOptions::SetExtremeDiff)
        .method("SetPracticeDiff", &dropDownOptions::SetPracticeDiff);
}

}  // namespace fivedays
