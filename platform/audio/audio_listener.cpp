#include "platform/audio/audio_listener.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::audio {

void AudioListener::onEnable() {
    if (auto* s = world().system<AudioSystem>()) s->listenerEnabled(*this);
}

void AudioListener::onDisable() {
    if (auto* s = world().system<AudioSystem>()) s->listenerDisabled(*this);
}

FIVEDAYS_DESCRIBE(AudioListener, Component) {}

}  // namespace platform::audio
