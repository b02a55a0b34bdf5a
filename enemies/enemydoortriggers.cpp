/*
 * Plays door clips and releases a wooden barrier when colliders with certain tags enter, stay in
 * or leave trigger volumes. Each handler first filters by the other object's tag, so the player
 * and loose objects change nothing. Whether a door is open, closed or locked is read from the
 * door's own tag, which this code never sets.
 */
#include "enemies/enemydoortriggers.hpp"

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

using platform::physics::Collider;

namespace {

// Exact match on any one of the listed tags; the scan stops at the first hit.
bool tagged(const Collider& c, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (c.gameObject().tag() == t) return true;
    return false;
}

platform::anim::Animation& clipsOf(platform::GameObject& door) {
    return door.require<platform::anim::Animation>();
}

}  // namespace

void KrollaGranpaOpenDoorTrigger::onTriggerStay(Collider& other) {
    if (!tagged(other, {"krolla"})) return;
    // Asked every step while she stands there; a door already open, or opening, is left to swing.
    auto& clips = clipsOf(*door);
    if (door->tag() != "innerdooropen" && !clips.isPlaying("HouseDoorOpen")) clips.play("HouseDoorOpen");
}

void KrollaGranpaOpenDoorTrigger::onTriggerExit(Collider& other) {
    if (tagged(other, {"krolla"})) clipsOf(*door).play("HouseDoorClose");
}

// A locked door counts as shut here, so an enemy leaving its volume starts no closing swing on it.
void openDoorTrigger::onTriggerExit(Collider& other) {
    if (!tagged(other, {"granpa", "krolla"})) return;
    if (door->tag() != "innerdoorclosed" && door->tag() != "innerdoorlocked") clipsOf(*door).play("HouseDoorClose");
}

void openSopdoorTrigger::onTriggerEnter(Collider& other) {
    if (tagged(other, {"bob", "buck", "krolla", "granpa"})) clipsOf(*door).play("soprumsDoorOpen");
}

void KrollaOrGranpaBreakWood::onTriggerEnter(Collider& other) {
    // The flag makes the break happen once: later enemies, or a barrier whose scene data already
    // has it set, stop here.
    if (HaveBreaked || !tagged(other, {"krolla", "granpa"})) return;
    HaveBreaked = true;
    // A kinematic body is not moved by forces or gravity; clearing this hands the barrier to the
    // physics simulation so that it can fall.
    require<platform::physics::Rigidbody>().isKinematic = false;
    BreakWoodSound->play();
}

FIVEDAYS_DESCRIBE(KrollaGranpaOpenDoorTrigger, platform::Behaviour) {
    d.field("door", &KrollaGranpaOpenDoorTrigger::door);
}

FIVEDAYS_DESCRIBE(openDoorTrigger, platform::Behaviour) {
    d.field("door", &openDoorTrigger::door);
}

FIVEDAYS_DESCRIBE(openSopdoorTrigger, platform::Behaviour) {
    d.field("door", &openSopdoorTrigger::door);
}

FIVEDAYS_DESCRIBE(KrollaOrGranpaBreakWood, platform::Behaviour) {
    d.field("HaveBreaked", &KrollaOrGranpaBreakWood::HaveBreaked)
        .field("BreakWoodSound", &KrollaOrGranpaBreakWood::BreakWoodSound);
}

FIVEDAYS_DESCRIBE(krollaStandCarTrigger, platform::Behaviour) {}

}  // namespace fivedays
