#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// Footstep sounds and the walking head-bob of the camera rig. The surface flags (set by the
// controller's ground ray) choose the clips; from day 2 (`hurt`) and day 4 (`morehurt`) the walk
// bob limps unless limping is switched off in the options. Limping never changes the speeds.
class Footsteps : public platform::Behaviour {
public:
    using Clips = std::vector<platform::AssetRef<platform::audio::AudioClip>>;

    Clips footstepConcreteSticky;  // concrete in the nightmare look
    Clips footstepConcrete;
    Clips footstepWater;
    Clips footstepGrus;
    Clips footstepMatta;
    bool isWalking = false;
    bool walkConcrete = false;
    bool walkGrus = false;
    bool walkWater = false;
    platform::Handle<platform::GameObject> headBob;  // carries the head-bob clips
    bool hurt = false;                               // the player walks hurt (from day 2)
    bool morehurt = false;                           // worse from day 4
    bool playerCrouching = false;

    // Keeps the walk bob playing while walking (the idle pose otherwise).
    void walk();
    // Silences the steps and goes back to the idle pose.
    void stopwalk();
    // One footfall, called by an event of the walk bob.
    void step();

    // The walk bob for the current hurt flags and limping option.
    const char* walkBob() const;

private:
    const Clips& surfaceClips() const;
};

}  // namespace fivedays
