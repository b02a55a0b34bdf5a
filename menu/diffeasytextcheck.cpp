/*
 * Polls the stored difficulty every frame and activates the one text that matches it, so a change
 * made elsewhere shows without any notification.
 */
#include "menu/diffeasytextcheck.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void DiffEasyTextCheck::update() {
    const int level = settings().getInt(keys::DifficultyData);
    // In the order of the stored values: Easy, Normal, Hard, Extreme, Practice.
    platform::Handle<platform::GameObject>* texts[] = {&diffEasyText, &diffNormalText, &diffHardText, &diffExtremeText,
                                                       &diffPractiseText};
    // Without this return an unknown level would match no index and hide all five texts; with it
    // they stay as they were.
    if (level < 0 || level > 4) return;
    // A stored 2 activates only texts[2], which is diffHardText.
    for (int i = 0; i < 5; ++i) (*texts[i])->setActive(i == level);
}

FIVEDAYS_DESCRIBE(DiffEasyTextCheck, platform::Behaviour) {
    d.field("diffEasyText", &DiffEasyTextCheck::diffEasyText)
        .field("diffHardText", &DiffEasyTextCheck::diffHardText)
        .field("diffNormalText", &DiffEasyTextCheck::diffNormalText)
        .field("diffExtremeText", &DiffEasyTextCheck::diffExtremeText)
        .field("diffPractiseText", &DiffEasyTextCheck::diffPractiseText);
}

}  // namespace fivedays
