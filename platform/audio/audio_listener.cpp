/*
 * Keeps the world's AudioSystem told which listeners are live, entering each one on enable and
 * removing it on disable.
 */
#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::audio {

void AudioListener::onEnable() {
    world().system<AudioSystem>().listenerEnabled(*this);
}

void AudioListener::onDisable() {
    world().system<AudioSystem>().listenerDisabled(*this);
}

FIVEDAYS_DESCRIBE(AudioListener, Component) {}

}  // namespace platform::audio
