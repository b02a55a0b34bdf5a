/*
 * Controls the menu music through one stored switch and two music objects, one for the normal look
 * and one for the nightmare look. On waking, the components bring the sound into line with the
 * setting; a toggle or a turnOn or turnOff call stores a new value and changes the sound at once.
 * The toggles are refreshed from the setting whenever their object is enabled, so several screens
 * can share the switch.
 */
#include "menu/musiccontrols.hpp"

#include "platform/scene/describe.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

namespace {
// On is stored as 0 and off as 1, so a bool must not be written to the setting directly.
constexpr int kMusicOn = 0, kMusicOff = 1;
}  // namespace

// Returns one of the two objects passed in, by reference, so the caller switches the real object
// and both must outlive the call.
platform::GameObject& currentLookMusic(const platform::Settings& store, platform::GameObject& normal,
                                       platform::GameObject& nightmare) {
    return game_mode::nightmareLook(store) ? nightmare : normal;
}

void musicControll::awake() {
    // Both are switched off first, so at most one of them plays whatever state the scene was saved
    // in.
    musicHolder->setActive(false);
    NightmareMusicHolder->setActive(false);
    if (game_mode::musicOn(settings()))
        currentLookMusic(settings(), *musicHolder, *NightmareMusicHolder).setActive(true);
    // The rats belong to the nightmare look and do not depend on the music switch.
    Rats->setActive(game_mode::nightmareLook(settings()));
}

void showStoredMusicChoice(const platform::Settings& store, platform::ui::Toggle& toggle) {
    const int stored = store.getInt(keys::musikOnOff);
    // Any other stored value leaves the toggle alone. Not notifying matters, as the listener would
    // store the value again and switch the music.
    if (stored == kMusicOn || stored == kMusicOff) toggle.setIsOnWithoutNotify(stored == kMusicOn);
}

void stopMusicMenu::awake() {
    // The toggle sits on the same object and is fetched here, before onEnable reads through
    // m_Toggle.
    m_Toggle = &gameObject().require<platform::ui::Toggle>();
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
}

void stopMusicMenu::onEnable() {
    showStoredMusicChoice(settings(), *m_Toggle);
}

void stopMusicMenu::ToggleValueChanged(bool on) {
    settings().setInt(keys::musikOnOff, on ? kMusicOn : kMusicOff);
    // Only the object of the current look is switched; the other one is left as it is.
    currentLookMusic(settings(), *musicHolder, *musicHolderNightmare).setActive(on);
}

void ClickOnOffMusic::awake() {
    const int stored = settings().getInt(keys::musikOnOff);
    // Unlike onEnable, which only refreshes the toggle, this also switches the music objects.
    if (stored == kMusicOn || stored == kMusicOff) show(stored == kMusicOn);
    m_Toggle->onValueChanged.addListener(*this, [this](bool on) { ToggleValueChanged(on); });
}

void ClickOnOffMusic::onEnable() {
    showStoredMusicChoice(settings(), *m_Toggle);
}

void ClickOnOffMusic::ToggleValueChanged(bool on) {
    settings().setInt(keys::musikOnOff, on ? kMusicOn : kMusicOff);
    show(on);
}

void ClickOnOffMusic::show(bool on) {
    // When called from the listener the toggle already has this state; the line matters for the
    // call from awake.
    m_Toggle->setIsOnWithoutNotify(on);
    // Clearing both before choosing one also silences the music of the look not in use.
    musicHolder->setActive(false);
    NightmareMusicHolder->setActive(false);
    if (on) currentLookMusic(settings(), *musicHolder, *NightmareMusicHolder).setActive(true);
}

platform::audio::AudioSource& stopMusik::source() const {
    return gameObject().require<platform::audio::AudioSource>();
}

// This variant drives the audio source on its own object instead of switching whole objects on and
// off.
void stopMusik::awake() {
    if (game_mode::musicOn(settings()))
        source().play();
    else
        source().stop();
}

void stopMusik::turnOn() {
    musicOnOff = true;
    // Stored as well as played, so the choice still holds when awake next reads the setting.
    settings().setInt(keys::musikOnOff, kMusicOn);
    source().play();
}

void stopMusik::turnOff() {
    musicOnOff = false;
    settings().setInt(keys::musikOnOff, kMusicOff);
    source().stop();
}

FIVEDAYS_DESCRIBE(musicControll, platform::Behaviour) {
    d.field("musicHolder", &musicControll::musicHolder)
        .field("NightmareMusicHolder", &musicControll::NightmareMusicHolder)
        .field("Rats", &musicControll::Rats);
}

FIVEDAYS_DESCRIBE(stopMusicMenu, platform::Behaviour) {
    d.field("musicHolder", &stopMusicMenu::musicHolder)
        .field("musicHolderNightmare", &stopMusicMenu::musicHolderNightmare)
        .method("ToggleValueChanged", &stopMusicMenu::ToggleValueChanged);
}

FIVEDAYS_DESCRIBE(ClickOnOffMusic, platform::Behaviour) {
    d.field("m_Toggle", &ClickOnOffMusic::m_Toggle)
        .field("musicHolder", &ClickOnOffMusic::musicHolder)
        .field("NightmareMusicHolder", &ClickOnOffMusic::NightmareMusicHolder)
        .method("ToggleValueChanged", &ClickOnOffMusic::ToggleValueChanged);
}

FIVEDAYS_DESCRIBE(stopMusik, platform::Behaviour) {
    d.field("musicOnOff", &stopMusik::musicOnOff)
        .method("turnOn", &stopMusik::turnOn)
        .method("turnOff", &stopMusik::turnOff);
}

}  // namespace fivedays
