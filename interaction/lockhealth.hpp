#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The visible lock on a locked door: it rattles the door, and once picked it unlocks it.
class lockHealth : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> door;  // the leaf with the door's clips and state tag
    virtual void unlockingTheDoor();
    virtual void doorLocked();
};

}  // namespace fivedays
