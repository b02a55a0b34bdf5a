#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::anim {
class Animation;
}

namespace fivedays {

// The two doors of the torture device. Its clips show or hide a door; a closing door also sounds.
// While a door moves, further clips are not looked at.
class openCloseIronlady : public platform::Behaviour {
public:
    static constexpr float kMovingTime = 0.5f;
    static constexpr float kSoundTime = 3;

    bool DoorMoving = false;
    bool soundPlay = false;
    platform::Handle<platform::GameObject> doorH, doorV;
    platform::AssetRef<platform::audio::AudioClip> doorOpenClose;

    void awake() override;
    void update() override;

private:
    void react(platform::GameObject& door, bool show);
    platform::Sequence soundSequence();
    platform::Sequence movingTimer(bool releases);

    platform::anim::Animation* clips_ = nullptr;
};

}  // namespace fivedays
