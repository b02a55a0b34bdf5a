/*
 * Plays menu click sounds by two routes: at a point in the scene through the audio system, or as a
 * one-shot on the holder's own audio source.
 */
#include "menu/buttonclicks.hpp"

#include "menu/normalplay.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void ButtonClicks::clickButton() {
    world().system<platform::audio::AudioSystem>().playClipAtPoint(buttonclick, transform().position(), kVolume);
}

void clickSound(const platform::Handle<platform::GameObject>& holder) {
    // The holder must be set and its object must carry a ButtonClicks.
    holder->require<ButtonClicks>().clickButton();
}

void soundEffectsMenu::awake() {
    restoreNormalPlay(world(), PausedAudio::Resumed);
}

void soundEffectsMenu::buttonClick() {
    // Unlike clickButton, this needs an audio source on the same object.
    gameObject().require<platform::audio::AudioSource>().playOneShot(knappLjud.asset, 1);
}

FIVEDAYS_DESCRIBE(ButtonClicks, platform::Behaviour) {
    d.field("buttonclick", &ButtonClicks::buttonclick).method("clickButton", &ButtonClicks::clickButton);
}

FIVEDAYS_DESCRIBE(soundEffectsMenu, platform::Behaviour) {
    d.field("knappLjud", &soundEffectsMenu::knappLjud).method("buttonClick", &soundEffectsMenu::buttonClick);
}

}  // namespace fivedays
