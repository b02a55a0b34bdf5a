#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The menu's click sound, played where its holder stands.
class ButtonClicks : public platform::Behaviour {
public:
    static constexpr float kVolume = 0.3f;
    platform::AssetRef<platform::audio::AudioClip> buttonclick;

    void clickButton();
};

// Plays `clickButton()` of the ButtonClicks on `holder`.
void clickSound(const platform::Handle<platform::GameObject>& holder);

// The menu's sound holder: when created it brings time, sound and volume back to normal after
// the game (which may have left them paused or faded).
class soundEffectsMenu : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> knappLjud;

    void awake() override;
    void buttonClick();
};

}  // namespace fivedays
