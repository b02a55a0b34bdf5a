/*
 * Plays the two camera clips at this object's position through the world's audio system. Both
 * methods go through one helper and keep no state, so they can be called in either order.
 */
#include "player/camerasounds.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

namespace {
// Takes the position at the moment of the call.
void playHere(const platform::Component& at, const platform::AssetRef<platform::audio::AudioClip>& clip) {
    at.world().system<platform::audio::AudioSystem>().playClipAtPoint(clip, at.transform().position());
}
}  // namespace

void CameraSounds::TurnOnCam() {
    playHere(*this, turnOnCameras);
}
void CameraSounds::SwitchCam() {
    playHere(*this, switchCam);
}

FIVEDAYS_DESCRIBE(CameraSounds, platform::Behaviour) {
    d.field("turnOnCameras", &CameraSounds::turnOnCameras)
        .field("switchCam", &CameraSounds::switchCam)
        .method("TurnOnCam", &CameraSounds::TurnOnCam)
        .method("SwitchCam", &CameraSounds::SwitchCam);
}

}  // namespace fivedays
