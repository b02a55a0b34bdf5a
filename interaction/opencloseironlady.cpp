#include "interaction/opencloseironlady.hpp"

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void openCloseIronlady::awake() {
    clips_ = getComponent<platform::anim::Animation>();
}

void openCloseIronlady::update() {
    if (DoorMoving || !clips_ || !clips_->isPlaying()) return;
    // Each clip is looked at on its own: two doors may start in the same frame.
    if (clips_->isPlaying("HDopen")) react(*doorH, false);
    if (clips_->isPlaying("HDclose")) react(*doorH, true);
    if (clips_->isPlaying("VDopen")) react(*doorV, false);
    if (clips_->isPlaying("VDclose")) react(*doorV, true);
}

void openCloseIronlady::react(platform::GameObject& door, bool closing) {
    door.setActive(closing);
    DoorMoving = true;
    // A closing door sounds, and its sound ends the move; an opening one is released by its timer,
    // so that the device does not stay deaf to its clips after a door has been opened.
    if (closing) startSequence(soundSequence());
    startSequence(movingTimer(!closing));
}

platform::Sequence openCloseIronlady::soundSequence() {
    if (!soundPlay) {
        soundPlay = true;
        if (doorOpenClose)
            platform::Handle<platform::audio::AudioSource>(getComponent<platform::audio::AudioSource>())
                ->playOneShot(doorOpenClose);
    }
    co_await platform::wait(kSoundTime);
    DoorMoving = false;
    soundPlay = false;
}

platform::Sequence openCloseIronlady::movingTimer(bool releases) {
    co_await platform::wait(kMovingTime);
    doorH->setActive(false);
    doorV->setActive(false);
    if (releases) DoorMoving = false;
}

FIVEDAYS_DESCRIBE(openCloseIronlady, platform::Behaviour) {
    d.field("DoorMoving", &openCloseIronlady::DoorMoving)
        .field("soundPlay", &openCloseIronlady::soundPlay)
        .field("doorH", &openCloseIronlady::doorH)
        .field("doorV", &openCloseIronlady::doorV)
        .field("doorOpenClose", &openCloseIronlady::doorOpenClose);
}

}  // namespace fivedays
