#pragma once
#include "platform/scene/registry.hpp"

namespace fivedays {

// Footstep sounds of the camera rig; the surface flags and the hurt walk of the later days.
class Footsteps : public platform::Behaviour {
public:
    bool walkConcrete = false;
    bool walkGrus = false;
    bool walkWater = false;
    bool hurt = false;      // the player walks hurt (from day 2)
    bool morehurt = false;  // worse from day 4
    FIVEDAYS_COMPONENT(Footsteps, platform::Behaviour, (walkConcrete, walkGrus, walkWater, hurt, morehurt))
};

}  // namespace fivedays
