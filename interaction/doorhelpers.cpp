/*
 * Changes doors when something enters, stays in or leaves a trigger, or when a button is pressed.
 * A tag or an object name tells who touched the trigger, and a door's own tag is its state, read
 * before a clip is played or a new tag is set. The shelf is handled by two classes: one locks and
 * frees the door behind it, the other looks after its sliding sound and final stop. The revolving
 * wall runs as a timed sequence.
 */
#include "interaction/doorhelpers.hpp"

#include "enemies/enemyaikrolla.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

using platform::physics::Collider;

namespace {
const std::string& tagOf(const Collider& c) {
    return c.gameObject().tag();
}
bool isEnemy(const Collider& c) {
    return tagOf(c) == "krolla" || tagOf(c) == "granpa";
}
void play(platform::GameObject& door, std::string_view clip) {
    door.require<platform::anim::Animation>().play(clip);
}
}  // namespace

void closeSecDoor::onTriggerEnter(Collider& other) {
    if (tagOf(other) == "Player") landarTrigger->setActive(false);
}

// Acts on exit, so the clip starts only once the enemy has left the trigger; the player leaving
// never shuts the door.
void closeSecDoor::onTriggerExit(Collider& other) {
    if (isEnemy(other) && securityDoor->tag() == "innerdoorOpen") play(*securityDoor, "HouseDoorClose");
}

void playerTeddyDoorOpen::onTriggerEnter(Collider& other) {
    // "krolla" bursts in every time, "granpa" only while playerHaveTeddy is set; that flag lives
    // on the krolla object, whichever enemy is at the door.
    const bool bursts =
        tagOf(other) == "krolla" || (tagOf(other) == "granpa" && krolla->require<EnemyAIKrolla>().playerHaveTeddy);
    const bool shut = door->tag() == "innerdoorlocked" || door->tag() == "innerdoorclosed";
    if (!bursts || !shut) return;
    play(*door, "HouseDoorOpen");
    // With this tag the door no longer counts as shut, so a second enemy entering does not replay
    // the clip.
    door->setTag("innerdooropen");
}

// Repeats while the shelf stands in the trigger, so a door that closes later still gets locked. An
// open door is left alone.
void HyllaBlockDoor::onTriggerStay(Collider& other) {
    if (other.gameObject().name() == "Hylla" && !door->require<OpenCloseDoors>().DoorOpen)
        door->setTag("innerdoorlocked");
}

void HyllaBlockDoor::onTriggerExit(Collider& other) {
    if (other.gameObject().name() != "Hylla" || door->require<OpenCloseDoors>().DoorOpen) return;
    door->setTag("innerdoorclosed");
    // Pushes do not move a kinematic body, which is what makes the shelf stick.
    hylla->require<platform::physics::Rigidbody>().isKinematic = true;
}

void moveHylla::update() {
    auto& body = require<platform::physics::Rigidbody>();
    const float speed = glm::length(body.velocity);
    if (speed > kStartsMoving && !hyllaMoves) {
        hyllaMoves = true;
        hyllaSound->setActive(true);
    }
    if (speed < kStops && hyllaMoves) {
        hyllaMoves = false;
        hyllaSound->setActive(false);
    }
    // noMoreFlytta makes this run once; it also cuts the scraping off if the shelf was still
    // sliding.
    if (hyllaNotBlocking && !noMoreFlytta) {
        noMoreFlytta = true;
        body.isKinematic = true;
        hyllaSound->setActive(false);
    }
}

void snurrDoorControll::playerClickButton() {
    if (doorSnurrar) return;
    // Set before the sequence starts and cleared 12 s later (1 + 11), so a press 5 s into a turn
    // is ignored.
    doorSnurrar = true;
    startSequence(turn());
}

platform::Sequence snurrDoorControll::turn() {
    play(*snurrDoor, "snurrDoorAnim");
    co_await platform::wait(kSoundAfter);
    snurrDoorLjud->setActive(true);
    co_await platform::wait(kTurnSeconds);
    doorSnurrar = false;
    snurrDoorLjud->setActive(false);
}

FIVEDAYS_DESCRIBE(closeSecDoor, platform::Behaviour) {
    d.field("securityDoor", &closeSecDoor::securityDoor).field("landarTrigger", &closeSecDoor::landarTrigger);
}

FIVEDAYS_DESCRIBE(playerTeddyDoorOpen, platform::Behaviour) {
    d.field("krolla", &playerTeddyDoorOpen::krolla).field("door", &playerTeddyDoorOpen::door);
}

FIVEDAYS_DESCRIBE(HyllaBlockDoor, platform::Behaviour) {
    d.field("door", &HyllaBlockDoor::door).field("hylla", &HyllaBlockDoor::hylla);
}

FIVEDAYS_DESCRIBE(moveHylla, platform::Behaviour) {
    d.field("hyllaMoves", &moveHylla::hyllaMoves)
        .field("noMoreFlytta", &moveHylla::noMoreFlytta)
        .field("hyllaNotBlocking", &moveHylla::hyllaNotBlocking)
        .field("hyllaSound", &moveHylla::hyllaSound)
        .field("door", &moveHylla::door);
}

FIVEDAYS_DESCRIBE(snurrDoorControll, platform::Behaviour) {
    d.field("doorSnurrar", &snurrDoorControll::doorSnurrar)
        .field("snurrDoor", &snurrDoorControll::snurrDoor)
        .field("snurrDoorLjud", &snurrDoorControll::snurrDoorLjud)
        .method("playerClickButton", &snurrDoorControll::playerClickButton);
}

}  // namespace fivedays
