/*
 * Drives a family of doors, drawers, lids and hatches with one machine, TimedDoor, fed by a
 * constant DoorKind row for each member. A swing begins with a clip: update() sees it playing,
 * then beginOpening() or beginClosing() flips DoorOpen, plays the sound, publishes a state and
 * starts a sequence that publishes the resting state after the row's wait. Members with habits of
 * their own override hooks such as touchedBy(), swingStarted() and settled(), and the window
 * replaces update() altogether. The last part maps the scene's field names onto the shared
 * members.
 */
#include "interaction/timeddoors.hpp"

#include <algorithm>

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "settings/difficulty.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Sequence;
using platform::physics::Collider;
using Moving = DoorKind::Moving;
using State = DoorKind::State;

namespace {

// ---- the family's table --------------------------------------------------------------------------
// Clips (open, close, locked), tags (closed, open, locked), waits (open, close, locked) and the
// member's differences. Designated initialisers leave every other entry at its default.

constexpr DoorKind kHouseDoor{.openClip = "HouseDoorOpen",
                              .closeClip = "HouseDoorClose",
                              .lockedClip = "HouseDoorLocked",
                              .closedTag = "innerdoorclosed",
                              .openTag = "innerdooropen",
                              .lockedTag = "innerdoorlocked",
                              .openWait = 0.4f,
                              .closeWait = 0.4f,
                              .lockedWait = 0.5f,
                              .unlockTag = "HouseDoorLocked",
                              .passesPlayer = true,
                              .practice = true};
// These tags are the shed's own, but OpenCloseDoorShed::update() also accepts the house door's
// "innerdoorclosed" and turns it into "sheddoorclosed". Tags are compared exactly, case included,
// so the "innerdoorClosed" of other rows is a different tag.
constexpr DoorKind kShedDoor{.openClip = "ShedDoorOpen",
                             .closeClip = "ShedDoorClose",
                             .lockedClip = "ShedDoorLocked",
                             .closedTag = "sheddoorclosed",
                             .openTag = "sheddooropen",
                             .lockedTag = "sheddoorlocked",
                             .openWait = 0.6f,
                             .closeWait = 0.6f,
                             .lockedWait = 0.5f,
                             .unlockTag = "ShedDoorLocked",
                             .passesPlayer = true,
                             .practice = true};
// Borrows the house door's clip names but waits 1 s where that door waits 0.4 s. The row names no
// closedTag; what OpenCloseSecDoor::settled() marks after a close is the pair of lock sockets.
constexpr DoorKind kSecurityDoor{.openClip = "HouseDoorOpen",
                                 .closeClip = "HouseDoorClose",
                                 .lockedClip = "HouseDoorLocked",
                                 .openTag = "innerdoorOpen",
                                 .openWait = 1,
                                 .closeWait = 1,
                                 .lockedWait = 1,
                                 .unlockTag = "innerdoorLocked",
                                 .passesPlayer = true,
                                 .practice = true};
// With lockedClip left out, update() skips the rattle test, so this door has no locked sound or
// locked timer. Other rows without that entry behave the same way.
constexpr DoorKind kBackyardDoor{.openClip = "HouseDoorOpen",
                                 .closeClip = "HouseDoorClose",
                                 .closedTag = "innerdoorClosed",
                                 .openTag = "innerdoorOpen",
                                 .openWait = 0.6f,
                                 .closeWait = 0.6f,
                                 .passesPlayer = true,
                                 .practice = true};
// closedTag and unlockTag are the same string, so a door that has shut counts as locked, and its
// next opening plays doorUnLockedLjud instead of doorOpen.
constexpr DoorKind kBackDoor{.openClip = "BackDoorOpen",
                             .closeClip = "BackDoorClose",
                             .lockedClip = "BackDoorLocked",
                             .closedTag = "innerdoorLocked",
                             .openTag = "innerdoorOpen",
                             .openWait = 1,
                             .closeWait = 1,
                             .lockedWait = 1.3f,
                             .unlockTag = "innerdoorLocked",
                             .passesPlayer = true};
constexpr DoorKind kAtticDoor{.openClip = "HouseDoorOpen",
                              .closeClip = "HouseDoorClose",
                              .lockedClip = "HouseDoorLocked",
                              .closedTag = "innerdoorClosed",
                              .openTag = "innerdoorOpen",
                              .openWait = 0.6f,
                              .closeWait = 0.6f,
                              .lockedWait = 1,
                              .passesPlayer = true,
                              .practice = true};
// UseRemote::click() in remotelock.cpp writes "smalldoorClosed" when the remote unlocks the door.
// Change the spelling in both places or in neither.
constexpr DoorKind kSmallDoor{.openClip = "SmallDoorOpen",
                              .closeClip = "SmallDoorClose",
                              .lockedClip = "SmallDoorLocked",
                              .closedTag = "smalldoorClosed",
                              .openTag = "smalldoorOpen",
                              .openWait = 1,
                              .closeWait = 1,
                              .lockedWait = 1,
                              .passesPlayer = true,
                              .practice = true};
// passesPlayer is not set, so onTriggerEnter() leaves the collisions between this door and the
// player alone.
constexpr DoorKind kGalleryDoor{.openClip = "GallerDoorOpen",
                                .closeClip = "GallerDoorClose",
                                .closedTag = "gallerdoorclosed",
                                .openTag = "gallerdooropen",
                                .openWait = 0.6f,
                                .closeWait = 0.6f,
                                .practice = true};
// oneSound makes beginClosing() play doorOpen again, which is why the description offers a single
// sound, under the name "doorSound".
constexpr DoorKind kRefuseRoomDoor{.openClip = "soprumsDoorOpen",
                                   .closeClip = "soprumsDoorClose",
                                   .closedTag = "soprumclosed",
                                   .openTag = "soprumopen",
                                   .openWait = 0.6f,
                                   .closeWait = 0.6f,
                                   .passesPlayer = true,
                                   .practice = true,
                                   .oneSound = true};
// Opening settles after 0.3 s and closing after 0.2 s. The second pair has the same waits but its
// own clips and tags, so the two never answer to each other's tag.
constexpr DoorKind kTrainPair1{.openClip = "TrainPairOpen",
                               .closeClip = "TrainPairClose",
                               .closedTag = "trainpairclosed",
                               .openTag = "trainpairopen",
                               .openWait = 0.3f,
                               .closeWait = 0.2f};
constexpr DoorKind kTrainPair2{.openClip = "TrainPairOpen2",
                               .closeClip = "TrainPairClose2",
                               .closedTag = "trainpairclosed2",
                               .openTag = "trainpairopen2",
                               .openWait = 0.3f,
                               .closeWait = 0.2f};
constexpr DoorKind kCabDoor{.openClip = "TrainDoorOpen",
                            .closeClip = "TrainDoorClose",
                            .closedTag = "traindoorclosed",
                            .openTag = "traindooropen",
                            .openWait = 0.3f,
                            .closeWait = 0.2f,
                            .practice = true,
                            .oneSound = true};
// State::None turns publish() into a no-op, so this door shows its state in DoorOpen and
// DoorMoving alone. quietClose makes closing a mere change of DoorOpen, without sound or timer,
// hence no closeWait here.
constexpr DoorKind kElectricDoor{.openClip = "ElectricDoorOpen",
                                 .closeClip = "ElectricDoorClose",
                                 .openWait = 0.6f,
                                 .state = State::None,
                                 .passesPlayer = true,
                                 .quietClose = true};
// Moving::Collider switches the solid colliders off for the length of the swing and leaves
// DoorMoving alone. The timer switches them on again, so a row with this setting has to stay
// timed.
constexpr DoorKind kCabinetDoor{.openClip = "openGardedoor",
                                .closeClip = "closeGardedoor",
                                .closedTag = "gardeclosed",
                                .openTag = "gardeopen",
                                .openWait = 0.5f,
                                .closeWait = 0.5f,
                                .moving = Moving::Collider};
constexpr DoorKind kGarde1{.openClip = "LockerDoorOpen",
                           .closeClip = "LockerDoorClose",
                           .closedTag = "gardedoorclosed",
                           .openTag = "gardedooropen",
                           .openWait = 0.3f,
                           .closeWait = 0.2f,
                           .moving = Moving::Collider};
// The clip names and the tags follow different words here. They are looked up as plain strings, so
// making them match each other would break the link to the clips and to whoever reads the tags.
constexpr DoorKind kFridge{.openClip = "WardrobeOpen",
                           .closeClip = "WardrobeClose",
                           .closedTag = "lockerdoorclosed",
                           .openTag = "lockerdooropen",
                           .openWait = 0.5f,
                           .closeWait = 0.5f,
                           .moving = Moving::Collider};
// Moving::None means that a swing neither raises DoorMoving nor touches the colliders; the door
// stays solid while it moves.
constexpr DoorKind kKitchenLower{.openClip = "kitchenDoorNereOpen",
                                 .closeClip = "kitchenDoorNereClose",
                                 .closedTag = "kitchendoornereclosed",
                                 .openTag = "kitchendoornereopen",
                                 .openWait = 0.5f,
                                 .closeWait = 0.5f,
                                 .moving = Moving::None};
constexpr DoorKind kKitchen{.openClip = "kitchenDoorOpen",
                            .closeClip = "kitchenDoorClose",
                            .closedTag = "kitchendoorclosed",
                            .openTag = "kitchendooropen",
                            .openWait = 0.5f,
                            .closeWait = 0.5f,
                            .moving = Moving::None};
constexpr DoorKind kHallCabinet{.openClip = "VitrindoorHallOpen",
                                .closeClip = "VitrindoorHallClose",
                                .closedTag = "vitrindoorRclosed",
                                .openTag = "vitrindoorRopen",
                                .openWait = 1,
                                .closeWait = 1,
                                .moving = Moving::None};
constexpr DoorKind kClosetLeft{.openClip = "ClosetDoorvOpen",
                               .closeClip = "ClosetDoorvClose",
                               .closedTag = "closetvclosed",
                               .openTag = "closetvopen",
                               .openWait = 1,
                               .closeWait = 1,
                               .moving = Moving::None};
constexpr DoorKind kClosetRight{.openClip = "ClosetDoorhOpen",
                                .closeClip = "ClosetDoorhClose",
                                .closedTag = "closethclosed",
                                .openTag = "closethopen",
                                .openWait = 1,
                                .closeWait = 1,
                                .moving = Moving::None};
// closeWait holds for an unblocked door; OpenCloseOldDoor::closeWait() puts kBlockedCloseWait in
// its place while DoorBlocked is set.
constexpr DoorKind kOldDoor{.openClip = "InnerdoorOpen",
                            .closeClip = "InnerdoorClose",
                            .closedTag = "doorClosed",
                            .openTag = "doorOpen",
                            .openWait = 2,
                            .closeWait = 2,
                            .moving = Moving::None};
constexpr DoorKind kLeftOldDoor{.openClip = "InnerdoorLeftOpen",
                                .closeClip = "InnerdoorLeftClose",
                                .closedTag = "doorLeftClosed",
                                .openTag = "doorLeftOpen",
                                .openWait = 2,
                                .closeWait = 2,
                                .moving = Moving::None};
constexpr DoorKind kDrawer{.openClip = "lodaUt",
                           .closeClip = "lodaIn",
                           .closedTag = "drawerInne",
                           .openTag = "drawerUte",
                           .openWait = 0.5f,
                           .closeWait = 0.5f,
                           .passesPlayer = true};
constexpr DoorKind kSmallDrawer{.openClip = "litenLodaUt",
                                .closeClip = "litenLodaIn",
                                .closedTag = "drawerLitenInne",
                                .openTag = "drawerLitenUte",
                                .openWait = 0.5f,
                                .closeWait = 0.5f,
                                .passesPlayer = true};
constexpr DoorKind kHallDrawer{.openClip = "lodaHallOut",
                               .closeClip = "lodaHallIn",
                               .closedTag = "drawerHallInne",
                               .openTag = "drawerHallUte",
                               .openWait = 0.5f,
                               .closeWait = 0.5f,
                               .passesPlayer = true};
constexpr DoorKind kOldDrawer{.openClip = "lodaOldOut",
                              .closeClip = "lodaOldIn",
                              .closedTag = "lodaoldinne",
                              .openTag = "lodaoldute",
                              .openWait = 0.5f,
                              .closeWait = 0.5f,
                              .moving = Moving::None};
constexpr DoorKind kHatchLeft{.openClip = "luckaLopen",
                              .closeClip = "luckaLclose",
                              .closedTag = "luckalclosed",
                              .openTag = "luckalopen",
                              .openWait = 0.5f,
                              .closeWait = 0.5f,
                              .passesPlayer = true};
constexpr DoorKind kHatchRight{.openClip = "luckaRopen",
                               .closeClip = "luckaRclose",
                               .closedTag = "luckarclosed",
                               .openTag = "luckaropen",
                               .openWait = 0.5f,
                               .closeWait = 0.5f,
                               .passesPlayer = true};
// State::Name publishes through the object's name instead of its tag, so a search by name has to
// expect three names: "BakluckaClose", "Baklucka" during the swing and "BakluckaOpen". silent
// suppresses any sound, even one that is set.
constexpr DoorKind kBootLid{.openClip = "openBaklucka",
                            .closeClip = "closeBaklucka",
                            .closedTag = "BakluckaClose",
                            .openTag = "BakluckaOpen",
                            .movingState = "Baklucka",
                            .openWait = 0.5f,
                            .closeWait = 0.5f,
                            .moving = Moving::None,
                            .state = State::Name,
                            .silent = true};
// Without timers neither openTimer() nor closeTimer() runs, so settled() is not called and no
// resting state is published. What remains is DoorOpen following the two clips.
constexpr DoorKind kLockerDoor{
    .openClip = "LockerDoorOpen", .closeClip = "LockerDoorClose", .moving = Moving::None, .timed = false};
// One clip covers both directions. openCloseWindow::update() replaces the machine's, so the
// entries for closing, tags and waits have no use here.
constexpr DoorKind kWindow{.openClip = "windowOpenClose", .passesPlayer = true};

}  // namespace

// ---- the machine ----------------------------------------------------------------------------------

void TimedDoor::awake() {
    // Either may be null: update() and playClip() test clips_, and playSound() turns to voice_
    // only when there is a sound to play.
    clips_ = getComponent<platform::anim::Animation>();
    voice_ = getComponent<platform::audio::AudioSource>();
    const DifficultyRules* rules = currentRules(settings());
    // Rows marked practice give up their navigation obstacle when the current rules ask for it.
    // Without rules the obstacle keeps its setting, and a door that has none is skipped.
    if (kind_.practice && rules && rules->doorObstaclesOff) {
        obs = platform::Handle<platform::nav::NavMeshObstacle>(getComponent<platform::nav::NavMeshObstacle>());
        if (obs) obs->setEnabled(false);
    }
    // The hook runs after the components are cached and before the locked state is published, so
    // an override may use the former but must not expect the latter.
    created();
    // publish() ignores an empty state, so a member that offers doorAlwaysLocked needs a lockedTag
    // in its row. The house door and the shed door, whose descriptions expose the flag, both have
    // one.
    if (doorAlwaysLocked) {
        publish(kind_.lockedTag);
        if (lockpickCollider) lockpickCollider->setActive(true);
    }
}

void TimedDoor::update() {
    // A door at rest plays nothing: the common case costs one look at its clip player.
    if (!clips_ || !clips_->isPlaying()) return;
    // DoorOpen flips in the first frame of a clip and so marks the swing as handled: the same
    // clip, still playing in the next frame, no longer matches its branch. For the same reason an
    // open clip played on an open door is ignored.
    if (!DoorOpen && clips_->isPlaying(kind_.openClip)) {
        beginOpening();
        return;
    }
    if (DoorOpen) {
        if (clips_->isPlaying(kind_.closeClip)) beginClosing();
        return;
    }
    // Reached only by a shut door. doorLocked keeps a clip that plays over many frames from
    // sounding in every one of them; lockedTimer() clears it.
    if (!kind_.lockedClip.empty() && !doorLocked && clips_->isPlaying(kind_.lockedClip)) beginRattle();
}

void TimedDoor::beginOpening() {
    // The tag has to be read before publish() below replaces it with the moving state; afterwards
    // a locked door could no longer be told from a closed one.
    const bool unlocking = !kind_.unlockTag.empty() && tag() == kind_.unlockTag;
    playSound(unlocking ? doorUnLockedLjud : doorOpen);
    DoorOpen = true;
    if (kind_.moving == Moving::Flag) DoorMoving = true;
    if (kind_.moving == Moving::Collider) setSolidCollidersEnabled(false);
    publish(kind_.movingState);
    // Carving cuts the door's shape out of the navigation mesh. It goes on as the door starts to
    // open and off in closeTimer(), so it also covers the closing swing.
    setCarving(true);
    swingStarted(true);
    if (kind_.timed) startTimer(openTimer(), kind_.openWait);
}

// DoorOpen is cleared before the quietClose test, so even a quiet door can be opened again. Such a
// door leaves here without the swingStarted() call, the timer and therefore settled().
void TimedDoor::beginClosing() {
    DoorOpen = false;
    if (kind_.quietClose) return;
    playSound(kind_.oneSound ? doorOpen : doorClose);
    if (kind_.moving == Moving::Flag) DoorMoving = true;
    if (kind_.moving == Moving::Collider) setSolidCollidersEnabled(false);
    publish(kind_.movingState);
    swingStarted(false);
    // closeWait() is a hook, not the row's value, because a blocked old door takes a different
    // time; closeTimer() asks the same hook.
    if (kind_.timed) startTimer(closeTimer(), closeWait());
}

// True while a swing's wait is still running. DoorOpen cannot tell this, since it flips at the
// start of the swing and not at its end.
bool TimedDoor::settling() const {
    return time().time() < settlesAt_;
}

// Keeps the latest deadline, because a new swing does not stop the timer of the one before. A
// train door opened at 10.0 s settles at 10.3; closed again at 10.05 it would settle at 10.25, and
// max() holds on to 10.3.
void TimedDoor::startTimer(Sequence timer, float wait) {
    settlesAt_ = std::max(settlesAt_, time().time() + wait);
    startSequence(std::move(timer));
}

// doorLocked means that the rattle is under way, not that the door is locked; the lock itself
// shows in the tag and in doorAlwaysLocked.
void TimedDoor::beginRattle() {
    doorLocked = true;
    playSound(doorLockedLjud);
    startSequence(lockedTimer());
}

// The colliders return only after the wait, when the leaf has had time to come to rest. settled()
// comes last, so an override sees the new state published and DoorMoving already false.
Sequence TimedDoor::openTimer() {
    co_await platform::wait(kind_.openWait);
    publish(kind_.openTag);
    DoorMoving = false;
    if (kind_.moving == Moving::Collider) setSolidCollidersEnabled(true);
    settled(true);
}

// A door that is always locked goes back to its locked tag and offers the lockpick collider again;
// any other asks closedState(), which a member may override. Clearing doorLocked lets the next
// locked clip rattle at once. settled(false) runs after the state is published, and
// OpenCloseOldDoor relies on that order.
Sequence TimedDoor::closeTimer() {
    co_await platform::wait(closeWait());
    if (doorAlwaysLocked) {
        publish(kind_.lockedTag);
        if (lockpickCollider) lockpickCollider->setActive(true);
    } else {
        publish(closedState());
    }
    setCarving(false);
    doorLocked = false;
    DoorMoving = false;
    if (kind_.moving == Moving::Collider) setSolidCollidersEnabled(true);
    settled(false);
}

// lockedWait should cover the locked clip: if the clip is still playing when the flag drops,
// update() starts another rattle. The house door allows 0.5 s.
Sequence TimedDoor::lockedTimer() {
    co_await platform::wait(kind_.lockedWait);
    doorLocked = false;
}

// While DoorMoving is set the player is let through and everyone else keeps the collisions they
// had; at rest the newcomer collides again. An ignored pair is thus restored by a later enter, not
// by a timer. Triggers are left out, and touchedBy() is called for every row, whether it passes
// the player or not.
void TimedDoor::onTriggerEnter(Collider& other) {
    if (kind_.passesPlayer) {
        auto& physics = world().system<platform::physics::PhysicsWorld>();
        const bool passThrough = DoorMoving && other.gameObject().tag() == "Player";
        if (!DoorMoving || passThrough)
            for (Collider* own : gameObject().getComponents<Collider>())
                if (!own->isTrigger) physics.ignoreCollision(*own, other, passThrough);
    }
    touchedBy(other);
}

// Every state change goes through here, so the row alone decides whether it lands in the tag, in
// the name or nowhere. An empty state keeps the previous one, which lets a row leave out states it
// does not need.
void TimedDoor::publish(std::string_view state) {
    if (state.empty()) return;
    if (kind_.state == State::Tag) stateHolder().setTag(std::string(state));
    if (kind_.state == State::Name) stateHolder().setName(std::string(state));
}

// Only starts the clip. DoorOpen, sound and tags follow when update() sees it playing, so callers
// must not set them as well. Returns false when the door has no clip player.
bool TimedDoor::playClip(std::string_view clip) {
    return clips_ && clips_->play(clip);
}

// The empty sound is tested first, so a door without sounds needs no audio source.
void TimedDoor::playSound(const Sound& sound) {
    if (!sound || kind_.silent) return;
    // A door with a sound of its own plays it on its own source: one the scene forgot is a defect.
    platform::Handle<platform::audio::AudioSource>(voice_)->playOneShot(sound);
}

bool TimedDoor::isEnemy(const Collider& other) const {
    const std::string& t = other.gameObject().tag();
    return t == "krolla" || t == "granpa";
}

// Triggers stay enabled, so the door goes on noticing who touches it while its solid parts are
// off.
void TimedDoor::setSolidCollidersEnabled(bool enabled) {
    for (Collider* c : gameObject().getComponents<Collider>())
        if (!c->isTrigger) c->setEnabled(enabled);
}

void TimedDoor::setCarving(bool carving) {
    if (Innerdoor) Innerdoor->carving = carving;
}

// ---- the variations -------------------------------------------------------------------------------

OpenCloseDoors::OpenCloseDoors() : TimedDoor(kHouseDoor) {}

// The test is for the closed tag itself, so a door that is open or tagged as locked does not
// match. Starting the clip is enough, since update() carries out the opening.
void OpenCloseDoors::touchedBy(Collider& other) {
    // Enemies open closed doors by walking into them; a locked one stays shut for them.
    if (isEnemy(other) && tag() == kind().closedTag) playClip(kind().openClip);
}

OpenCloseDoorShed::OpenCloseDoorShed() : TimedDoor(kShedDoor) {}

// Whoever gives this door the tag "innerdoorclosed" unlocks it for good: the flag drops and the
// shed's own closed tag takes over. This has to come before TimedDoor::update(), because an
// opening noticed there may publish a moving state over the tag; the flag would then survive, and
// closeTimer() would lock the door again.
void OpenCloseDoorShed::update() {
    if (tag() == "innerdoorclosed") {
        doorAlwaysLocked = false;
        publish(kind().closedTag);
    }
    TimedDoor::update();
}

OpenCloseSecDoor::OpenCloseSecDoor() : TimedDoor(kSecurityDoor) {}

// The direction does not matter: as soon as the door moves either way, the sockets lose their tag.
// They get it back in settled(), and only after a close.
void OpenCloseSecDoor::swingStarted(bool) {
    tagSockets("Untagged");
}

void OpenCloseSecDoor::settled(bool open) {
    if (!open) tagSockets("placedoorlock");
}

void OpenCloseSecDoor::tagSockets(const std::string& tag) {
    // The list holds pointers so that the members themselves are tested and used; either socket
    // may be absent from the scene.
    for (auto* socket : {&doorlockCollider1, &doorlockCollider2})
        if (*socket) (*socket)->setTag(tag);
}

openCloseBackyardDoor::openCloseBackyardDoor() : TimedDoor(kBackyardDoor) {}

// The clip is started on animHolder's player, while update() watches the one on this object. The
// opening is noticed only if both are the same player.
void openCloseBackyardDoor::touchedBy(Collider& other) {
    if (other.gameObject().tag() == "Baby" && !DoorOpen && !DoorMoving)
        if (auto* clips = animHolder->getComponent<platform::anim::Animation>()) clips->play(kind().openClip);
}

OpenCloseBackdoor::OpenCloseBackdoor() : TimedDoor(kBackDoor) {}

void OpenCloseBackdoor::settled(bool open) {
    if (open) startSequence(closeLater());
}

// The count starts when the opening has settled, so the close clip comes 1 s plus kStaysOpen after
// the opening was noticed. update() then handles the close like any other.
Sequence OpenCloseBackdoor::closeLater() {
    co_await platform::wait(kStaysOpen);
    playClip(kind().closeClip);
}

OpenCloseDoorVind::OpenCloseDoorVind() : TimedDoor(kAtticDoor) {}
OpenCloseSmallDoors::OpenCloseSmallDoors() : TimedDoor(kSmallDoor) {}
OpenGallerDoors::OpenGallerDoors() : TimedDoor(kGalleryDoor) {}

openCloseSoprumDoor::openCloseSoprumDoor() : TimedDoor(kRefuseRoomDoor) {}

// The trigger goes off as the door starts to open and stays off through the closing swing;
// settled(false) brings it back once the door is shut.
void openCloseSoprumDoor::swingStarted(bool opening) {
    if (opening && doorTrigger) doorTrigger->setActive(false);
}

void openCloseSoprumDoor::settled(bool open) {
    if (!open && doorTrigger) doorTrigger->setActive(true);
}

OpenCloseTrainDoors::OpenCloseTrainDoors() : OpenCloseTrainDoors(kTrainPair1, "Subway1_DoorL", "Subway1_DoorR") {}

// Lets the second pair reuse all the behaviour and change only its row and the names of its two
// halves.
OpenCloseTrainDoors::OpenCloseTrainDoors(const DoorKind& kind, std::string_view leftHalf, std::string_view rightHalf)
    : TimedDoor(kind), leftHalf_(leftHalf), rightHalf_(rightHalf) {}

// The obstacles sit on the two halves, which are separate objects found by name, so the practice
// entry that TimedDoor::awake() checks is not set in these rows and the same rule is applied here.
// A half that is not found, or has no obstacle, is skipped.
void OpenCloseTrainDoors::created() {
    const DifficultyRules* rules = currentRules(settings());
    if (!rules || !rules->doorObstaclesOff) return;
    for (std::string_view half : {leftHalf_, rightHalf_})
        if (GameObject* o = find(half))
            if (auto* obstacle = o->getComponent<platform::nav::NavMeshObstacle>()) obstacle->setEnabled(false);
}

// The closed state is read from the button's tag, not from this object's. krolla_granpaCanOpen can
// bar the enemies even from a closed door.
void OpenCloseTrainDoors::touchedBy(Collider& other) {
    if (isEnemy(other) && krolla_granpaCanOpen && doorButton->tag() == kind().closedTag) playClip(kind().openClip);
}

OpenCloseTrainDoors2::OpenCloseTrainDoors2() : OpenCloseTrainDoors(kTrainPair2, "Subway2_DoorL", "Subway2_DoorR") {}

OpenCloseTrainDoor3::OpenCloseTrainDoor3() : TimedDoor(kCabDoor) {}

// Unlike the train pairs, this door checks its own tag and has no switch to keep the enemies out.
void OpenCloseTrainDoor3::touchedBy(Collider& other) {
    if (isEnemy(other) && tag() == kind().closedTag) playClip(kind().openClip);
}

openElectricDoor::openElectricDoor() : TimedDoor(kElectricDoor) {}
openCloseCabinetdoor::openCloseCabinetdoor() : TimedDoor(kCabinetDoor) {}
OpenCloseGarde1::OpenCloseGarde1() : TimedDoor(kGarde1) {}
OpenCloseKyl::OpenCloseKyl() : TimedDoor(kFridge) {}
OpenCloseKitchenDoor1::OpenCloseKitchenDoor1() : TimedDoor(kKitchenLower) {}
OpenCloseKitchenDoor2::OpenCloseKitchenDoor2() : TimedDoor(kKitchen) {}
openCloseVitrindoorR::openCloseVitrindoorR() : TimedDoor(kHallCabinet) {}
openCloseVitrindoorVRL::openCloseVitrindoorVRL() : TimedDoor(kClosetLeft) {}
openCloseVitrindoorVRR::openCloseVitrindoorVRR() : TimedDoor(kClosetRight) {}

OpenCloseOldDoor::OpenCloseOldDoor() : TimedDoor(kOldDoor) {}

// settling() is needed because DoorOpen is already false during the closing swing; without it the
// shut state could be published while the leaf still moves. A change made while the door is open
// or moving is not lost: closeTimer() publishes closedState() anyway.
void OpenCloseOldDoor::update() {
    // Something placed in front of a shut door, or taken away, shows at once in its tag.
    if (DoorBlocked != showsBlocked_ && !DoorOpen && !settling()) {
        showsBlocked_ = DoorBlocked;
        publish(closedState());
    }
    TimedDoor::update();
}

// Blocked and closed are separate tags, so code that looks for the closed one does not match a
// blocked door.
std::string OpenCloseOldDoor::closedState() const {
    return DoorBlocked ? std::string(kBlockedTag) : std::string(kind().closedTag);
}

float OpenCloseOldDoor::closeWait() const {
    return DoorBlocked ? kBlockedCloseWait : kind().closeWait;
}

// Records what closeTimer() has just published, so update() does not publish it again; for an open
// door the record is false. The row says Moving::None, so the machine leaves the colliders alone,
// and they are enabled here after either swing.
void OpenCloseOldDoor::settled(bool) {
    showsBlocked_ = DoorBlocked && !DoorOpen;
    setSolidCollidersEnabled(true);
}

OpenCloseLeftOldDoor::OpenCloseLeftOldDoor() : OpenCloseOldDoor(kLeftOldDoor) {}

OpenCloseLoda1::OpenCloseLoda1() : TimedDoor(kDrawer) {}
OpenCloseLoda2::OpenCloseLoda2() : TimedDoor(kSmallDrawer) {}
OpenCloseLoda3::OpenCloseLoda3() : TimedDoor(kHallDrawer) {}
OpenCloseLoda4::OpenCloseLoda4() : TimedDoor(kOldDrawer) {}
openCloseLuckaL::openCloseLuckaL() : TimedDoor(kHatchLeft) {}
openCloseLuckaR::openCloseLuckaR() : TimedDoor(kHatchRight) {}
openCloseBaklucka::openCloseBaklucka() : TimedDoor(kBootLid) {}
lockerdoorscript::lockerdoorscript() : TimedDoor(kLockerDoor) {}

openCloseWindow::openCloseWindow() : TimedDoor(kWindow) {}

// Each frame of the clip cancels the pending stop and starts a new one, so the flag drops
// kMovingAfter after the last frame seen, however long the clip is. TimedDoor::update() is not
// called, so DoorOpen plays no part here.
void openCloseWindow::update() {
    // Moving while its one clip plays and for a while after the last frame it played.
    if (!clipPlayer() || !clipPlayer()->isPlaying(kind().openClip)) return;
    DoorMoving = true;
    stopSequence(stopMoving_);
    stopMoving_ = startSequence(stopMoving());
}

Sequence openCloseWindow::stopMoving() {
    co_await platform::wait(kMovingAfter);
    DoorMoving = false;
}

// ---- scene descriptions ---------------------------------------------------------------------------
// Each member's own field names, as scene data writes them.

namespace {

// A template because each description passes its own d. Innerdoor and obs are optional:
// setCarving() and awake() both cope without them.
template <class D>
void houseDoorFields(D& d) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("DoorMoving", &TimedDoor::DoorMoving)
        .field("Innerdoor", &TimedDoor::Innerdoor, platform::optional)
        .field("doorOpen", &TimedDoor::doorOpen)
        .field("doorClose", &TimedDoor::doorClose)
        .field("doorLockedLjud", &TimedDoor::doorLockedLjud)
        .field("doorUnLockedLjud", &TimedDoor::doorUnLockedLjud)
        .field("doorLocked", &TimedDoor::doorLocked)
        .field("obs", &TimedDoor::obs, platform::optional);
}

// Open and close flags with two sounds under the member's own names.
template <class D>
void twoSounds(D& d, const char* open, const char* close) {
    d.field("DoorOpen", &TimedDoor::DoorOpen).field(open, &TimedDoor::doorOpen).field(close, &TimedDoor::doorClose);
}

// The drawers' names land on the doors' members: "LodaMoving" is DoorMoving, and "LodaUt" and
// "LodaIn" are the opening and closing sounds, not flags.
template <class D>
void drawerFields(D& d) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("LodaMoving", &TimedDoor::DoorMoving)
        .field("LodaUt", &TimedDoor::doorOpen)
        .field("LodaIn", &TimedDoor::doorClose);
}

}  // namespace

FIVEDAYS_DESCRIBE(OpenCloseDoors, platform::Behaviour) {
    houseDoorFields(d);
    d.field("lockpickCollider", &TimedDoor::lockpickCollider, platform::optional)
        .field("doorAlwaysLocked", &TimedDoor::doorAlwaysLocked);
}

// lockpickCollider is not offered here, so the handle stays empty and the tests in awake() and
// closeTimer() skip it.
FIVEDAYS_DESCRIBE(OpenCloseDoorShed, platform::Behaviour) {
    houseDoorFields(d);
    d.field("doorAlwaysLocked", &TimedDoor::doorAlwaysLocked);
}

FIVEDAYS_DESCRIBE(OpenCloseSecDoor, platform::Behaviour) {
    houseDoorFields(d);
    d.field("tagName", &OpenCloseSecDoor::tagName)
        .field("doorlockCollider1", &OpenCloseSecDoor::doorlockCollider1, platform::optional)
        .field("doorlockCollider2", &OpenCloseSecDoor::doorlockCollider2, platform::optional);
}

FIVEDAYS_DESCRIBE(openCloseBackyardDoor, platform::Behaviour) {
    houseDoorFields(d);
    d.field("animHolder", &openCloseBackyardDoor::animHolder);
}

FIVEDAYS_DESCRIBE(OpenCloseBackdoor, platform::Behaviour) {
    houseDoorFields(d);
}
FIVEDAYS_DESCRIBE(OpenCloseDoorVind, platform::Behaviour) {
    houseDoorFields(d);
}
FIVEDAYS_DESCRIBE(OpenCloseSmallDoors, platform::Behaviour) {
    houseDoorFields(d);
}

FIVEDAYS_DESCRIBE(OpenGallerDoors, platform::Behaviour) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("DoorMoving", &TimedDoor::DoorMoving)
        .field("GallerDoor", &TimedDoor::Innerdoor, platform::optional)
        .field("doorOpen", &TimedDoor::doorOpen)
        .field("doorClose", &TimedDoor::doorClose)
        .field("obs", &TimedDoor::obs, platform::optional);
}

FIVEDAYS_DESCRIBE(openCloseSoprumDoor, platform::Behaviour) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("DoorMoving", &TimedDoor::DoorMoving)
        .field("Innerdoor", &TimedDoor::Innerdoor, platform::optional)
        .field("doorSound", &TimedDoor::doorOpen)
        .field("doorTrigger", &openCloseSoprumDoor::doorTrigger, platform::optional)
        .field("obs", &TimedDoor::obs, platform::optional);
}

FIVEDAYS_DESCRIBE(OpenCloseTrainDoors, platform::Behaviour) {
    houseDoorFields(d);
    d.field("doorButton", &OpenCloseTrainDoors::doorButton)
        .field("krolla_granpaCanOpen", &OpenCloseTrainDoors::krolla_granpaCanOpen);
}

// Repeats the first pair's fields, since each description names platform::Behaviour as its base
// and not the C++ parent. A field added to one pair has to be added to the other.
FIVEDAYS_DESCRIBE(OpenCloseTrainDoors2, platform::Behaviour) {
    houseDoorFields(d);
    d.field("doorButton", &OpenCloseTrainDoors::doorButton)
        .field("krolla_granpaCanOpen", &OpenCloseTrainDoors::krolla_granpaCanOpen);
}

FIVEDAYS_DESCRIBE(OpenCloseTrainDoor3, platform::Behaviour) {
    houseDoorFields(d);
}

FIVEDAYS_DESCRIBE(openElectricDoor, platform::Behaviour) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("DoorMoving", &TimedDoor::DoorMoving)
        .field("doorOpen", &TimedDoor::doorOpen);
}

FIVEDAYS_DESCRIBE(openCloseCabinetdoor, platform::Behaviour) {
    twoSounds(d, "doorLjud", "doorLjudClose");
    d.field("gardedoor", &TimedDoor::Innerdoor, platform::optional);
}

FIVEDAYS_DESCRIBE(OpenCloseGarde1, platform::Behaviour) {
    twoSounds(d, "doorLjud", "doorLjudClose");
    d.field("Innerdoor", &TimedDoor::Innerdoor, platform::optional);
}

FIVEDAYS_DESCRIBE(OpenCloseKyl, platform::Behaviour) {
    twoSounds(d, "doorLjud", "doorLjudClose");
    d.field("Innerdoor", &TimedDoor::Innerdoor, platform::optional);
}

FIVEDAYS_DESCRIBE(OpenCloseKitchenDoor1, platform::Behaviour) {
    twoSounds(d, "doorLjudOpen", "doorLjudClose");
}
FIVEDAYS_DESCRIBE(OpenCloseKitchenDoor2, platform::Behaviour) {
    twoSounds(d, "doorLjudOpen", "doorLjudClose");
}

// The names differ only in the case of a letter: "DoorOpen" is the flag, "doorOpen" the sound.
FIVEDAYS_DESCRIBE(openCloseVitrindoorR, platform::Behaviour) {
    twoSounds(d, "doorOpen", "doorClose");
    d.field("Innerdoor", &TimedDoor::Innerdoor, platform::optional);
}

FIVEDAYS_DESCRIBE(openCloseVitrindoorVRL, platform::Behaviour) {
    twoSounds(d, "doorOpen", "doorClose");
    d.field("Innerdoor", &TimedDoor::Innerdoor, platform::optional);
}

FIVEDAYS_DESCRIBE(openCloseVitrindoorVRR, platform::Behaviour) {
    twoSounds(d, "doorOpen", "doorClose");
    d.field("Innerdoor", &TimedDoor::Innerdoor, platform::optional);
}

// DoorBlocked is the input of this member: update(), closedState() and closeWait() all follow it.
FIVEDAYS_DESCRIBE(OpenCloseOldDoor, platform::Behaviour) {
    twoSounds(d, "doorOpen", "doorClose");
    d.field("DoorBlocked", &OpenCloseOldDoor::DoorBlocked);
}

FIVEDAYS_DESCRIBE(OpenCloseLeftOldDoor, platform::Behaviour) {
    twoSounds(d, "doorOpen", "doorClose");
    d.field("DoorBlocked", &OpenCloseOldDoor::DoorBlocked);
}

FIVEDAYS_DESCRIBE(OpenCloseLoda1, platform::Behaviour) {
    drawerFields(d);
}
FIVEDAYS_DESCRIBE(OpenCloseLoda2, platform::Behaviour) {
    drawerFields(d);
}
FIVEDAYS_DESCRIBE(OpenCloseLoda3, platform::Behaviour) {
    drawerFields(d);
}

// Leaves out "LodaMoving", which drawerFields() would add: the row is Moving::None, so a swing
// does not raise the flag.
FIVEDAYS_DESCRIBE(OpenCloseLoda4, platform::Behaviour) {
    d.field("DoorOpen", &TimedDoor::DoorOpen)
        .field("LodaUt", &TimedDoor::doorOpen)
        .field("LodaIn", &TimedDoor::doorClose);
}

FIVEDAYS_DESCRIBE(openCloseLuckaL, platform::Behaviour) {
    twoSounds(d, "doorljudOpen", "doorljudClose");
    d.field("DoorMoving", &TimedDoor::DoorMoving);
}

FIVEDAYS_DESCRIBE(openCloseLuckaR, platform::Behaviour) {
    twoSounds(d, "doorljudOpen", "doorljudClose");
    d.field("DoorMoving", &TimedDoor::DoorMoving);
}

FIVEDAYS_DESCRIBE(openCloseBaklucka, platform::Behaviour) {
    d.field("DoorOpen", &TimedDoor::DoorOpen);
}
// Here "doorOpen" is the flag, whereas in other descriptions that spelling is a sound. No sounds
// are described, so playSound() returns at its first test.
FIVEDAYS_DESCRIBE(lockerdoorscript, platform::Behaviour) {
    d.field("doorOpen", &TimedDoor::DoorOpen);
}
FIVEDAYS_DESCRIBE(openCloseWindow, platform::Behaviour) {
    d.field("WindowMoving", &TimedDoor::DoorMoving);
}

}  // namespace fivedays
