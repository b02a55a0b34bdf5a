/*
 * Links the enemy dropdown to the stored choice and to the pictures. Awake goes from the setting
 * to the screen, and a change of the dropdown goes the other way, storing the value before the
 * pictures follow.
 */
#include "menu/krollaorgranpa.hpp"

#include "menu/enemypictures.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void KrollaOrGranpa::awake() {
    const int stored = settings().getInt(keys::krollagrampsboth);
    if (stored >= 0 && stored <= 2) {
        // Shown without notifying, so opening the screen does not write the setting back.
        dropdownOptions->setValueWithoutNotify(stored);
        showEnemyChoice(stored, *krolla, *granpa);
    }
    dropdownOptions->onValueChanged.addListener(*this, [this](int) { PlayWithKrollaGrampsOrBothOptions(); });
}

void KrollaOrGranpa::PlayWithKrollaGrampsOrBothOptions() {
    const int choice = dropdownOptions->value;
    // The dropdown's index is stored as it is, so its entries must keep the order both, krolla
    // only, granpa only.
    settings().setInt(keys::krollagrampsboth, choice);
    showEnemyChoice(choice, *krolla, *granpa);
    if (choice == 1) shotgunSound->setActive(false);  // the shotgun is the old man's
}

FIVEDAYS_DESCRIBE(KrollaOrGranpa, platform::Behaviour) {
    d.field("dropdownOptions", &KrollaOrGranpa::dropdownOptions)
        .field("krolla", &KrollaOrGranpa::krolla)
        .field("granpa", &KrollaOrGranpa::granpa)
        .field("shotgunSound", &KrollaOrGranpa::shotgunSound)
        .method("PlayWithKrollaGrampsOrBothOptions", &KrollaOrGranpa::PlayWithKrollaGrampsOrBothOptions);
}

}  // namespace fivedays
