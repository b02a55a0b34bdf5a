#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// Sounds of the surveillance cameras, bound in the scene.
class CameraSounds : public platform::Behaviour {
public:
    platform::AssetRef<platform::audio::AudioClip> turnOnCameras;
    platform::AssetRef<platform::audio::AudioClip> switchCam;
    void TurnOnCam();
    void SwitchCam();
};

}  // namespace fivedays
