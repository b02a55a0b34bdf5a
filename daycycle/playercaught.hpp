#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The caught sequences on the player. Declared with the catch flags raised so far.
class playerCaught : public platform::Behaviour {
public:
    bool playerFallDead = false;    // a deadly landing: starts the fall-death sequence
    bool krollaTakePlayer = false;  // the old woman has the player
    bool startFOV = false;          // her catch zooms the camera in
};

}  // namespace fivedays
