#pragma once
// The fixtures where the item in hand is used: sockets, locks, machine buttons, the pedestals, the
// water barrel and the balloon's places. The pick-up ray runs every check of this table on what it
// rests on, in order; the puzzle chains (the gate, the train, the balloon) are steps of it.
#include <array>
#include <span>

#include "interaction/items.hpp"

namespace fivedays::items {

struct FixtureCheck {
    // What happens to the fixture's own collider once the item has gone in.
    enum class Collider { Stays, Destroyed, Hidden };
    using Act = void (*)(PickUpSystem&, platform::GameObject& hit);

    look::Match test;                   // an empty text: the row never matches, it only hides
    bool (*when)(const PickUpSystem&);  // the row matches only while this holds (null: always)
    const Held* needs;                  // null: nothing needs to be in hand
    const Held* orNeeds;                // a second item that serves as well
    Object PickUpSystem::*inPlace;      // set: the item is placed, and this shows it in its place
    Collider collider;
    Act act;                               // with what it needs (after placing, for a placing row)
    Object PickUpSystem::*hint;            // without it: this hint ...
    Act without;                           // ... or, when set, this instead
    Object PickUpSystem::*glow;            // an outline shown while the ray rests on it
    std::array<look::Match, 3> elseHides;  // the body around it: looking there hides the button
};

// In the order they run.
std::span<const FixtureCheck> fixtureChecks();

}  // namespace fivedays::items
