#pragma once
#include <vector>

#include "platform/scene/component.hpp"

namespace fivedays {

// Puts the house back between days: every door, drawer, wardrobe and cupboard is closed by its own
// closing clip (the door members publish their closed state when the clip ends), and the two
// cellar doors are locked again a little later.
class resetDay : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    static constexpr float kRelockAfter = 2;

    Object gameController;
    Object cellardoor1, cellardoor2;
    Object door1, door2, door3, door4, door5, door6, door7, door8, door9, door10, door11, door12;
    // The house's other doors (balcony, attic, ticket room): closed like door1 ... door12.
    std::vector<Object> moreDoors;
    Object loda1, loda2, loda3, loda4, loda5, loda6, loda7, loda8, loda9, loda10, loda11, loda12, loda13, loda14,
        loda15;
    Object garderob1, garderob2;
    Object closetDoor1, closetDoor2, closetDoor3, closetDoor4, closetDoor5, closetDoor6, closetDoor7, closetDoor8,
        closetDoor9, closetDoor10, closetDoor11;
    Object lockpickCollider1, lockpickCollider2, lockpickCollider3;
    Object electricityLucka;  // the fuse-box hatch
    bool electricityLuckaOK = false;
    Object robot;
    platform::Handle<platform::Transform> robotStartPos;

    void awake() override;

    // Called by the end of day before the next day opens.
    void resetDays();
    // The in-game options' back-to-menu button calls it; there is nothing to do.
    void buttonClick() {}
    platform::Sequence SetTagDoors();
};

}  // namespace fivedays
