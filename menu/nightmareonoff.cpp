/*
 * Switches the title scenery between its two looks and keeps the option's toggle in step with the
 * store. A flip writes the choice first, then passes it to the props, the rats and the music
 * holders. When the scene opens, each prop reads the stored look for itself, so the toggle's own
 * awake sets its mark and leaves the scenery alone.
 */
#include "menu/nightmareonoff.hpp"

#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void ChangeToNightmareColorMenu::awake() {
    // There is no else: outside the nightmare look the material keeps the picture it already has,
    // and normalTexture is not applied here.
    if (game_mode::nightmareLook(settings())) NightmareOn();
}

void ChangeToNightmareColorMenu::showTexture(const platform::AssetRef<platform::render::Texture>& texture) {
    gameObject().require<platform::render::Renderer>().material(0).mainTexture = texture.asset;
}

void nightmareOnOff::awake() {
    m_Toggle = &gameObject().require<platform::ui::Toggle>();
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
    const int stored = settings().getInt(keys::NightMareOnOff);
    if (stored == 0 || stored == 1) m_Toggle->setIsOnWithoutNotify(stored == 1);
}

void nightmareOnOff::update() {
    // Set without notifying, or this refresh would itself run ToggleValueChanged and write the key
    // again.
    m_Toggle->setIsOnWithoutNotify(settings().getInt(keys::NightMareOnOff) != 0);
}

void nightmareOnOff::ToggleValueChanged(bool on) {
    settings().setInt(keys::NightMareOnOff, on ? 1 : 0);
    showLook(on);
}

void nightmareOnOff::showLook(bool nightmare) {
    for (auto& prop : nightmareProps) nightmare ? prop->NightmareOn() : prop->NightmareOff();
    Rats->setActive(nightmare);
    // With music off both holders stay as they are, so changing the look cannot start a sound.
    if (!game_mode::musicOn(settings())) return;
    NightmareMusicHolder->setActive(nightmare);
    musicHolder->setActive(!nightmare);
}

FIVEDAYS_DESCRIBE(ChangeToNightmareColorMenu, platform::Behaviour) {
    d.field("normalTexture", &ChangeToNightmareColorMenu::normalTexture)
        .field("nightmareTexture", &ChangeToNightmareColorMenu::nightmareTexture)
        .method("NightmareOn", &ChangeToNightmareColorMenu::NightmareOn)
        .method("NightmareOff", &ChangeToNightmareColorMenu::NightmareOff);
}

FIVEDAYS_DESCRIBE(nightmareOnOff, platform::Behaviour) {
    d.field("musicHolder", &nightmareOnOff::musicHolder)
        .field("NightmareMusicHolder", &nightmareOnOff::NightmareMusicHolder)
        .field("nightmareProps", &nightmareOnOff::nightmareProps)
        .field("Rats", &nightmareOnOff::Rats)
        .method("ToggleValueChanged", &nightmareOnOff::ToggleValueChanged);
}

}  // namespace fivedays
