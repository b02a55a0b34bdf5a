/*
 * Plays a closing clip on the furniture through a table of member pointers, so resetDays walks
 * data instead of naming the pieces one by one. The table and the moreDoors list together decide
 * what gets closed; a piece in neither gets no clip. Relocking the cellar doors is left to a
 * sequence that resetDays starts and that finishes after it has returned. Apart from that, awake
 * poses the fuse-box hatch and moves the robot to its start, guarded by a single flag.
 */
#include "daycycle/resetday.hpp"

#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/animation/animation.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

constexpr const char* kLockedTag = "innerdoorlocked";

using R = resetDay;

// Which closing clip each piece of furniture plays.
struct Closing {
    std::string_view clip;
    // The list does not own its elements. Their array lives as long as the table because the table
    // is brace-initialised at namespace scope; a copy taken from a local Closing would dangle.
    std::initializer_list<R::Object R::*> pieces;
};

// The size is part of the type: a ninth entry needs the 8 raised. closetDoor9 plays the wardrobe
// clip and closetDoor11 the right-hand one, so a clip can't be told from the member's name.
const std::array<Closing, 8> kClosings = {{
    {"HouseDoorClose",
     {&R::cellardoor1, &R::cellardoor2, &R::door1, &R::door2, &R::door3, &R::door4, &R::door5, &R::door6, &R::door7,
      &R::door8, &R::door9, &R::door10, &R::door11, &R::door12}},
    {"litenLodaIn", {&R::loda1, &R::loda2, &R::loda3}},
    {"lodaHallIn", {&R::loda4, &R::loda5}},
    {"lodaIn", {&R::loda6, &R::loda7, &R::loda8, &R::loda9, &R::loda10, &R::loda11}},
    {"lodaOldIn", {&R::loda12, &R::loda13, &R::loda14, &R::loda15}},
    {"closeGardedoor", {&R::garderob1, &R::garderob2, &R::closetDoor9}},
    {"luckaLclose",
     {&R::closetDoor1, &R::closetDoor2, &R::closetDoor3, &R::closetDoor4, &R::closetDoor5, &R::closetDoor6,
      &R::closetDoor7, &R::closetDoor8, &R::closetDoor10}},
    {"luckaRclose", {&R::closetDoor11}},
}};

void playClosing(const R::Object& piece, std::string_view clip) {
    piece->require<platform::anim::Animation>().play(clip);
}

}  // namespace

// The flag guards the robot as well as the hatch: if it is already true when awake runs, neither
// is moved.
void resetDay::awake() {
    if (electricityLuckaOK) return;
    electricityLuckaOK = true;
    electricityLucka->transform().setEulerAngles({-84.288f, -45.05f, 41.934f});
    robot->transform().setPosition(robotStartPos->position());
}

// The clips all start in the same call, with no wait between pieces. An empty moreDoors simply
// adds nothing.
void resetDay::resetDays() {
    for (const Closing& c : kClosings)
        for (auto piece : c.pieces) playClosing(this->*piece, c.clip);
    for (const Object& door : moreDoors) playClosing(door, "HouseDoorClose");
    // The 2 s of the relock count from the start of the closing clips, not from their end.
    startSequence(SetTagDoors());
}

platform::Sequence resetDay::SetTagDoors() {
    co_await platform::wait(kRelockAfter);
    cellardoor1->setTag(kLockedTag);
    cellardoor2->setTag(kLockedTag);
    // There is no wait between the tags and the colliders, so both change in the same step.
    lockpickCollider1->setActive(true);
    lockpickCollider3->setActive(true);
}

// The strings are the names used from outside; renaming a C++ member leaves its string here as it
// was.
FIVEDAYS_DESCRIBE(resetDay, platform::Behaviour) {
    d.field("gameController", &resetDay::gameController)
        .field("cellardoor1", &resetDay::cellardoor1)
        .field("cellardoor2", &resetDay::cellardoor2)
        .field("door1", &resetDay::door1)
        .field("door2", &resetDay::door2)
        .field("door3", &resetDay::door3)
        .field("door4", &resetDay::door4)
        .field("door5", &resetDay::door5)
        .field("door6", &resetDay::door6)
        .field("door7", &resetDay::door7)
        .field("door8", &resetDay::door8)
        .field("door9", &resetDay::door9)
        .field("door10", &resetDay::door10)
        .field("door11", &resetDay::door11)
        .field("door12", &resetDay::door12)
        .field("moreDoors", &resetDay::moreDoors)
        .field("loda1", &resetDay::loda1)
        .field("loda2", &resetDay::loda2)
        .field("loda3", &resetDay::loda3)
        .field("loda4", &resetDay::loda4)
        .field("loda5", &resetDay::loda5)
        .field("loda6", &resetDay::loda6)
        .field("loda7", &resetDay::loda7)
        .field("loda8", &resetDay::loda8)
        .field("loda9", &resetDay::loda9)
        .field("loda10", &resetDay::loda10)
        .field("loda11", &resetDay::loda11)
        .field("loda12", &resetDay::loda12)
        .field("loda13", &resetDay::loda13)
        .field("loda14", &resetDay::loda14)
        .field("loda15", &resetDay::loda15)
        .field("garderob1", &resetDay::garderob1)
        .field("garderob2", &resetDay::garderob2)
        .field("closetDoor1", &resetDay::closetDoor1)
        .field("closetDoor2", &resetDay::closetDoor2)
        .field("closetDoor3", &resetDay::closetDoor3)
        .field("closetDoor4", &resetDay::closetDoor4)
        .field("closetDoor5", &resetDay::closetDoor5)
        .field("closetDoor6", &resetDay::closetDoor6)
        .field("closetDoor7", &resetDay::closetDoor7)
        .field("closetDoor8", &resetDay::closetDoor8)
        .field("closetDoor9", &resetDay::closetDoor9)
        .field("closetDoor10", &resetDay::closetDoor10)
        .field("closetDoor11", &resetDay::closetDoor11)
        .field("lockpickCollider1", &resetDay::lockpickCollider1)
        .field("lockpickCollider2", &resetDay::lockpickCollider2)
        .field("lockpickCollider3", &resetDay::lockpickCollider3)
        .field("electricityLucka", &resetDay::electricityLucka)
        .field("electricityLuckaOK", &resetDay::electricityLuckaOK)
        .field("robot", &resetDay::robot)
        .field("robotStartPos", &resetDay::robotStartPos)
        .method("resetDays", &resetDay::resetDays)
        .method("buttonClick", &resetDay::buttonClick)
        .method("SetTagDoors", &resetDay::SetTagDoors);
}

}  // namespace fivedays
