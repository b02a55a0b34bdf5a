#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The old woman's footsteps: her walk clip calls step() at each footfall, and the surface her
// ground ray last found picks the sounds.
class KrollaFootstep : public platform::Behaviour {
public:
    using Clips = std::vector<platform::AssetRef<platform::audio::AudioClip>>;

    Clips footstepKrolla;       // floor
    Clips footstepGrusKrolla;   // gravel
    Clips footstepWaterKrolla;  // water
    bool walkGrus = false;
    bool walkFloor = false;
    bool walkWater = false;

    void step();
};

}  // namespace fivedays
