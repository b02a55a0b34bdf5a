#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Climbing in through the broken window. Declared with what the open button uses.
class PlayerWindowController : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> PlayerInPos;  // where the climb ends, inside
    platform::Handle<platform::GameObject> player;
    // Puts the player inside the room.
    void jumpIn();
};

}  // namespace fivedays
