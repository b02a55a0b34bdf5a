#pragma once
// The menu's music: two music holders (the normal and the nightmare music, each a sound that
// plays while its object is active) and the controls that switch them by "musikOnOff" (0 on,
// 1 off). Only the holder of the current look ("NightMareOnOff") ever plays.
#include "platform/audio/audio_source.hpp"
#include "platform/scene/component.hpp"
#include "platform/store/settings.hpp"
#include "platform/ui/toggle.hpp"

namespace fivedays {

// The holder of the current look: the nightmare one when "NightMareOnOff" is 1.
platform::GameObject& currentLookMusic(const platform::Settings& store, platform::GameObject& normal,
                                       platform::GameObject& nightmare);

// Sets up the menu's music and rats from the stored settings when the menu opens.
class musicControll : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> musicHolder;
    platform::Handle<platform::GameObject> NightmareMusicHolder;
    platform::Handle<platform::GameObject> Rats;

    void awake() override;
};

// Shows the stored music choice on a toggle without telling its listeners; a value that is
// neither on nor off changes nothing. The menu has two music toggles (the title screen's and the
// options screen's), so each shows the stored choice again whenever its screen is shown.
void showStoredMusicChoice(const platform::Settings& store, platform::ui::Toggle& toggle);

// The title screen's music toggle, which finds itself on its object; off hides the current
// look's music.
class stopMusicMenu : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Toggle> m_Toggle;  // on this object
    platform::Handle<platform::GameObject> musicHolder;
    platform::Handle<platform::GameObject> musicHolderNightmare;

    void awake() override;
    void onEnable() override;
    void ToggleValueChanged(bool on);
};

// The options screen's music toggle; off hides both music holders.
class ClickOnOffMusic : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Toggle> m_Toggle;
    platform::Handle<platform::GameObject> musicHolder;
    platform::Handle<platform::GameObject> NightmareMusicHolder;

    void awake() override;
    void onEnable() override;
    void ToggleValueChanged(bool on);

private:
    void show(bool on);
};

// A sound that follows the music choice: it plays from its own source while music is on.
// `turnOn` / `turnOff` switch the choice and the sound together.
class stopMusik : public platform::Behaviour {
public:
    bool musicOnOff = true;

    void awake() override;
    void turnOn();
    void turnOff();

private:
    platform::audio::AudioSource& source() const;
};

}  // namespace fivedays
