/*
 * Keeps the graphics choice in the settings and passes it to the renderer. The options screen's
 * toggles store and apply a new choice, while setGameQuality only applies the stored one when its
 * scene wakes.
 */
#include "menu/graphicssettings.hpp"

#include "platform/render/render_world.hpp"
#include "platform/scene/describe.hpp"
#include "settings/keys.hpp"

namespace fivedays {

namespace {
// The stored numbers run opposite to the renderer's levels: low is stored as 1 but applied as
// level 0. Keep the two pairs apart.
constexpr int kStoredHigh = 0, kStoredLow = 1;
constexpr int kLevelLow = 0, kLevelHigh = 1;

void applyQuality(platform::World& world, int level) {
    world.system<platform::render::RenderWorld>().setQualityLevel(level);
}
}  // namespace

void graphicsSettings::awake() {
    const int stored = settings().getInt(keys::graphSettings);
    // Only the toggles are set here. lowOn and highOn stay false, so the first tap of either kind
    // still applies and stores its level.
    if (stored == kStoredHigh || stored == kStoredLow) show(stored == kStoredLow);
    lowQualityToggle->onValueChanged.addListener(*this, [this](bool) { SetLowQuality(); });
    highQualityToggle->onValueChanged.addListener(*this, [this](bool) { SetHighQuality(); });
}

void graphicsSettings::show(bool low) {
    // Set without notifying, or the listeners would take this for a tap and write the setting.
    lowQualityToggle->setIsOnWithoutNotify(low);
    highQualityToggle->setIsOnWithoutNotify(!low);
}

void graphicsSettings::SetLowQuality() {
    if (lowOn) {
        // A tap on the level already chosen has just switched its toggle off, so it is put back on
        // and nothing is written.
        lowQualityToggle->setIsOnWithoutNotify(true);
        return;
    }
    applyQuality(world(), kLevelLow);
    settings().setInt(keys::graphSettings, kStoredLow);
    lowOn = true;
    highOn = false;
    show(true);
    lowQualityToggle->interactable = false;
    highQualityToggle->interactable = true;
}

void graphicsSettings::SetHighQuality() {
    if (highOn) {
        highQualityToggle->setIsOnWithoutNotify(true);
        return;
    }
    applyQuality(world(), kLevelHigh);
    settings().setInt(keys::graphSettings, kStoredHigh);
    highOn = true;
    lowOn = false;
    show(false);
    // Locks the chosen toggle and, below, frees the other, so the pair always keeps one selected.
    highQualityToggle->interactable = false;
    lowQualityToggle->interactable = true;
}

void setGameQuality::awake() {
    const int stored = settings().getInt(keys::graphSettings);
    // A stored value other than 0 or 1 leaves the renderer's level as it is.
    if (stored == kStoredLow) applyQuality(world(), kLevelLow);
    if (stored == kStoredHigh) applyQuality(world(), kLevelHigh);
}

FIVEDAYS_DESCRIBE(graphicsSettings, platform::Behaviour) {
    d.field("lowQualityToggle", &graphicsSettings::lowQualityToggle)
        .field("highQualityToggle", &graphicsSettings::highQualityToggle)
        .method("SetLowQuality", &graphicsSettings::SetLowQuality)
        .method("SetHighQuality", &graphicsSettings::SetHighQuality);
}

FIVEDAYS_DESCRIBE(setGameQuality, platform::Behaviour) {}

}  // namespace fivedays
