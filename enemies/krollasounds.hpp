#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// An old enemy's spoken lines: one drawn at random from a list and played on its own source.
class KrollaSounds : public platform::Behaviour {
public:
    using Clips = std::vector<platform::AssetRef<platform::audio::AudioClip>>;

    Clips Talk;  // after a search
    Clips See;   // a laugh

    void startKrollaSound();
    void krollaSkrattar();

private:
    void say(const Clips& lines);
};

}  // namespace fivedays
