/*
 * Turns trigger contacts into noises that the old enemies can hear. One machine, NoiseMaker, is
 * driven by a constant NoiseKind, and the small classes near the end each pick their entry from
 * the table. A contact is first offered to the side reactions, then checked against surface, once
 * and silence rules; if it passes, the noise() sequence raises the hearing flags, leaves a marker
 * and runs the closing steps in order. Fields such as fired, noSound and haveMakedSound carry
 * state from one contact to the next, and the descriptions at the end bind them to scene names.
 */
#include "enemies/noisemakers.hpp"

#include <algorithm>
#include <array>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/hearmarkers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Sequence;
using platform::physics::Collider;
using Close = NoiseKind::Close;
using Aside = NoiseKind::Aside;
using Tells = NoiseKind::Tells;
using Protocol = NoiseKind::Protocol;
using Sound = NoiseKind::Sound;
using Enemies = NoiseKind::Enemies;

namespace {

using namespace hearing;

// ---- the family's table ---------------------------------------------------------------------------

constexpr unsigned kAllButWatchdog = AllFlags & ~ResetSafeTimer;
// AllFlags is 31, and taking out Searching (4) leaves 27, so raise() does not touch
// KrollaSearching.
constexpr unsigned kAllButSearching = AllFlags & ~Searching;

// These are object tags, not names: onTriggerEnter() passes the other object's tag to firesOn(),
// which wants an exact match.
constexpr std::array<std::string_view, 1> kPlayer{"Player"};
constexpr std::array<std::string_view, 1> kFloor{"floor"};
constexpr std::array<std::string_view, 2> kFloorOrGravel{"floor", "grus"};
constexpr std::array<std::string_view, 2> kFloorOrLift{"floor", "mathiss"};
constexpr std::array<std::string_view, 1> kGolv{"golv"};
constexpr std::array<std::string_view, 2> kGolvOrBalcony{"golv", "balkong"};
constexpr std::array<std::string_view, 3> kGolvConcreteBalcony{"golv", "concrete", "balkong"};
constexpr std::array<std::string_view, 3> kGolvGravelBalcony{"golv", "grus", "balkong"};

// The number in a step is a wait in seconds counted from the end of the step before it. Here fired
// is cleared ten seconds after the marker is placed, which turns the board's `once` into a pause
// between creaks.
constexpr NoiseKind::Step kBoardRests[] = {{10, Close::Rearm}};
// No step waits here; the five seconds are the delay handed to destroy().
constexpr NoiseKind::Step kStoneRests[] = {
    {0, Close::OwnBoxColliderOff}, {0, Close::OwnBodyAtRest}, {0, Close::DestroyOwnIn5}};
// The own colliders go at once, while the parent keeps its own for five seconds so that it can
// come to rest. The last three steps then run together: without colliders the parent would fall
// through the floor if its body were not made kinematic in the same go.
constexpr NoiseKind::Step kLiesStillIn5[] = {{0, Close::OwnCollidersOff},
                                             {5, Close::ParentCollidersOff},
                                             {0, Close::ParentBodyAtRest},
                                             {0, Close::RenameParent}};
constexpr NoiseKind::Step kBoxLiesStillIn5[] = {{0, Close::OwnCollidersOff},
                                                {5, Close::ParentCollidersOff},
                                                {0, Close::ParentBodyAtRest},
                                                {0, Close::ExtraColliderOff},
                                                {0, Close::RenameParent}};
constexpr NoiseKind::Step kRenamedIn5[] = {{5, Close::RenameParent}};
// The reverse order of the lists above: the parent is frozen at once and only the trigger object
// stays on for five seconds.
constexpr NoiseKind::Step kTriggerGoesIn5[] = {
    {0, Close::ParentCollidersOff}, {0, Close::ParentBodyAtRest}, {5, Close::TriggerOff}};
constexpr NoiseKind::Step kGoneUnlessReplacing[] = {{0, Close::DestroyOwnIn5UnlessReplacing}};
constexpr NoiseKind::Step kRestsAndGoes[] = {{0, Close::OwnBodyAtRest}, {0, Close::DestroyOwnIn5}};
constexpr NoiseKind::Step kLiesStillIn3[] = {{0, Close::OwnCollidersOff},
                                             {3, Close::ParentCollidersOff},
                                             {0, Close::ParentBodyAtRest},
                                             {0, Close::RenameParent}};
// Waits add up: the parent is frozen 3 seconds after closing begins and destroyed at 3 + 10 = 13
// seconds. DestroyParent has to stay last, since the steps before it use the parent.
constexpr NoiseKind::Step kLiesStillThenGoes[] = {{0, Close::OwnCollidersOff},
                                                  {3, Close::ParentCollidersOff},
                                                  {0, Close::ParentBodyAtRest},
                                                  {0, Close::RenameParent},
                                                  {10, Close::DestroyParent}};
// The destruction is scheduled first and runs beside the wait, so the parent goes 10 seconds after
// closing begins, not 12, and can be walked through for about the last 8.
constexpr NoiseKind::Step kPassableThenGone[] = {{0, Close::DestroyParentIn10}, {2, Close::SoundMade}};
constexpr NoiseKind::Step kPassableIn2[] = {{2, Close::SoundMade}};
constexpr NoiseKind::Step kPaintingRests[] = {
    {6, Close::ParentCollidersOff}, {0, Close::ParentBodyAtRest}, {0, Close::RenameParentOnce}};

// One of the two strings in a contact is left empty: reactAside() compares the name if there is
// one, and the tag otherwise.
constexpr NoiseKind::Contact kPassable[] = {{"Player", "", Aside::LetPlayerThrough}};
constexpr NoiseKind::Contact kAtticBox[] = {{"golvVind", "", Aside::SoundOnly}};
constexpr NoiseKind::Contact kArrowAside[] = {{"resetfloor", "", Aside::BackToReset}};
// These are tried before the noSound check, so a hand object that has been silenced still reacts
// to them.
constexpr NoiseKind::Contact kHandAside[] = {
    {"matta", "", Aside::Silenced},          {"", "Water", Aside::SplashSilenced},
    {"resetfloor", "", Aside::BackToReset},  {"vallgrav", "", Aside::BackToMoatBank},
    {"soundNoKrolla", "", Aside::SoundOnly}, {"tak", "", Aside::SoundOnly}};

// The enemy is the one scene data wires in; this kind does no lookup by name, neither in awake()
// nor on a hit.
constexpr NoiseKind kCreakingBoard{.surfaces = kPlayer,
                                   .once = true,
                                   .flags = AllFlags,
                                   .sound = Sound::First,
                                   .protocol = Protocol::TagAtOnce,
                                   .enemies = Enemies::FromScene,
                                   .closing = kBoardRests};
// Enemies are looked up again for each noise, so one that was switched off when this object woke
// can still be told later.
constexpr NoiseKind kThrownForBoth{.surfaces = kFloorOrGravel,
                                   .tells = Tells::Both,
                                   .flags = AllFlags,
                                   .protocol = Protocol::Tag,
                                   .enemies = Enemies::FoundOnEveryHit,
                                   .closing = kStoneRests};
constexpr NoiseKind kHandOnce{.surfaces = kFloor,
                              .once = true,
                              .tells = Tells::Both,
                              .flags = AllFlags,
                              .protocol = Protocol::Tag,
                              .enemies = Enemies::FoundOnEveryHit};
constexpr NoiseKind kShotgunShell{
    .surfaces = kFloorOrGravel, .once = true, .tells = Tells::Both, .flags = AllFlags, .protocol = Protocol::Tag};
constexpr NoiseKind kFallsOnFloor{.surfaces = kFloor, .flags = AllFlags, .sound = Sound::First, .stem = kKrollaMarker};
constexpr NoiseKind kFallsRepeatedly{.surfaces = kGolv,
                                     .flags = kAllButWatchdog,
                                     .sound = Sound::AfterCopy,
                                     .stem = kKrollaMarker,
                                     .closing = kLiesStillIn5};
constexpr NoiseKind kCardboardBox{.surfaces = kGolv,
                                  .flags = AllFlags,
                                  .sound = Sound::First,
                                  .stem = kKrollaMarker,
                                  .closing = kBoxLiesStillIn5,
                                  .contacts = kAtticBox};
constexpr NoiseKind kBabyCall{
    .surfaces = kGolvOrBalcony, .flags = AllFlags, .stem = kKrollaMarker, .closing = kRenamedIn5};
// In the mode where the old woman is not told, the sound, the marker and the closing steps still
// happen; only the flags are held back.
constexpr NoiseKind kOnceAndGone{.surfaces = kGolvConcreteBalcony,
                                 .once = true,
                                 .flags = kAllButSearching,
                                 .notWhenOnlyOldManPlays = true,
                                 .sound = Sound::First,
                                 .protocol = Protocol::NameVariant,
                                 .stem = kKrollaMarker,
                                 .closing = kTriggerGoesIn5};
// Uses the old man's own marker name, so placing it leaves the old woman's markers alone.
constexpr NoiseKind kForTheOldMan{.surfaces = kGolv,
                                  .tells = Tells::OldMan,
                                  .flags = AllFlags,
                                  .protocol = Protocol::NameVariant,
                                  .stem = kGranpaMarker,
                                  .closing = kGoneUnlessReplacing};
constexpr NoiseKind kThrown{
    .surfaces = kGolvGravelBalcony, .flags = kAllButWatchdog, .stem = kKrollaMarker, .closing = kRestsAndGoes};
constexpr NoiseKind kCandlestick{
    .surfaces = kGolv, .flags = AllFlags, .sound = Sound::First, .stem = kKrollaMarker, .closing = kLiesStillIn3};
constexpr NoiseKind kFallsAndGoes{.surfaces = kGolv,
                                  .once = true,
                                  .flags = kAllButWatchdog,
                                  .sound = Sound::First,
                                  .stem = kKrollaMarker,
                                  .closing = kLiesStillThenGoes};
constexpr NoiseKind kSoundsAndGoes{.surfaces = kGolv,
                                   .flags = AllFlags,
                                   .sound = Sound::First,
                                   .protocol = Protocol::NameVariant,
                                   .stem = kKrollaMarker,
                                   .closing = kPassableThenGone,
                                   .contacts = kPassable};
// The sound hangs on the copy. While only a replaced marker is left, NameVariant makes no copy, so
// the flags are raised but no sound is played.
constexpr NoiseKind kPlanks{.surfaces = kGolv,
                            .flags = AllFlags,
                            .sound = Sound::AfterCopy,
                            .protocol = Protocol::NameVariant,
                            .stem = kKrollaMarker,
                            .closing = kPassableIn2,
                            .contacts = kPassable};
constexpr NoiseKind kCardboardBoxSounds{.surfaces = kGolv,
                                        .flags = kAllButSearching,
                                        .sound = Sound::First,
                                        .protocol = Protocol::NameVariant,
                                        .stem = kKrollaMarker,
                                        .closing = kPassableIn2,
                                        .contacts = kPassable};
// With clipList the sound is drawn from clips, and ObjectLjud is not used.
constexpr NoiseKind kPainting{.surfaces = kGolv,
                              .flags = AllFlags,
                              .sound = Sound::First,
                              .protocol = Protocol::NameVariant,
                              .stem = kKrollaMarker,
                              .closing = kPaintingRests,
                              .clipList = true};
constexpr NoiseKind kArrow{.surfaces = kGolv,
                           .once = true,
                           .flags = kAllButWatchdog,
                           .sound = Sound::AfterCopy,
                           .protocol = Protocol::NameVariant,
                           .stem = kKrollaMarker,
                           .contacts = kArrowAside};
// silenceable makes noSound and soundOnly count; the machine ignores both for kinds that do not
// set it.
constexpr NoiseKind kHandObject{.surfaces = kFloorOrLift,
                                .flags = AllFlags,
                                .sound = Sound::First,
                                .protocol = Protocol::Tag,
                                .enemies = Enemies::FoundOnEveryHit,
                                .contacts = kHandAside,
                                .silenceable = true};

constexpr const char* kResetPoint = "ObjectResetPoint";
constexpr const char* kMoatResetPoint = "ObjectSpawnpointVallgrav";

}  // namespace

// ---- the machine ----------------------------------------------------------------------------------

void NoiseMaker::awake() {
    // The lookup overwrites what scene data put in the enemy fields, with null when no object of
    // that name is found.
    if (kind_.enemies != Enemies::FromScene) findEnemies();
    // Where fallen things go back to; members without a use for them leave them unset.
    if (!kind_.contacts.empty()) {
        // A failed lookup leaves the field as it was, so a position from scene data survives.
        if (GameObject* p = find(kResetPoint)) objectResetPos = &p->transform();
        if (GameObject* p = find(kMoatResetPoint)) objectResetPosVallgrav = &p->transform();
    }
}

// Only the enemies this kind tells are looked up; the other field keeps its value.
void NoiseMaker::findEnemies() {
    if (kind_.tells != Tells::OldMan) Krolla = find(kKrollaName);
    if (kind_.tells != Tells::OldWoman) Granpa = find(kGranpaName);
}

bool NoiseMaker::firesOn(const std::string& surface) const {
    return std::find(kind_.surfaces.begin(), kind_.surfaces.end(), surface) != kind_.surfaces.end();
}

// The order matters. A side reaction uses up the contact, and a silenced contact returns before
// fired is set. fired is set before the sequence starts, so a second contact during its waits is
// refused for a `once` kind; other kinds may have several sequences running at the same time.
void NoiseMaker::onTriggerEnter(Collider& other) {
    if (reactAside(other)) return;
    if (!firesOn(other.gameObject().tag())) return;
    if (kind_.once && fired) return;
    if (kind_.silenceable && noSound) return;
    fired = true;
    startSequence(noise());
}

// Returns true for the first row that matches, even if its reaction had nothing to do, and the
// caller then makes no noise. Rows after the first match are not tried.
bool NoiseMaker::reactAside(Collider& other) {
    const GameObject& o = other.gameObject();
    for (const NoiseKind::Contact& c : kind_.contacts) {
        if (c.name.empty() ? o.tag() != c.tag : o.name() != c.name) continue;
        switch (c.reaction) {
            case Aside::SoundOnly:
                playSound();
                break;
            case Aside::Silenced:
                // Nothing in this machine clears noSound again, so the object stays silenced.
                noSound = true;
                break;
            case Aside::SplashSilenced:
                waterSplash->play();
                noSound = true;
                break;
            case Aside::BackToReset:
                fallingThing().setPosition(objectResetPos->position());
                break;
            case Aside::BackToMoatBank:
                fallingThing().setPosition(objectResetPosVallgrav->position());
                break;
            case Aside::LetPlayerThrough:
                // Until the SoundMade step has run, the player still bumps into the parent. After
                // it, collisions are ignored only between the parent's colliders and this one
                // collider, so the floor goes on holding the parent up.
                if (haveMakedSound)
                    for (Collider* own : ParentObject->getComponents<Collider>())
                        world().system<platform::physics::PhysicsWorld>().ignoreCollision(*own, other);
                break;
        }
        return true;
    }
    return false;
}

// Picks what to move back: the wired ParentObject, else the parent in the hierarchy, else the
// object itself. Hand objects have no ParentObject in their description, so for them the hierarchy
// decides.
platform::Transform& NoiseMaker::fallingThing() const {
    if (ParentObject) return ParentObject->transform();
    platform::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

// Runs one noise from start to end. Closing waits start only when placeMarker() has finished, so a
// replacement adds kReplaceWait: a MakeNoiceAndDestroys trigger goes off 5.5 seconds after the hit
// instead of 5.
Sequence NoiseMaker::noise() {
    if (kind_.enemies == Enemies::FoundOnEveryHit) findEnemies();
    // Ends before the flags, the marker and the closing steps, so the enemies learn nothing of
    // this sound.
    if (kind_.silenceable && soundOnly) {
        playSound();
        co_return;
    }
    if (kind_.sound == Sound::First) playSound();
    tellEnemies();
    // Lives in this sequence's frame, which outlasts the awaited placeMarker(), so the reference
    // stays valid across its waits.
    bool replacing = false;
    co_await placeMarker(replacing);
    co_await close(replacing);
}

void NoiseMaker::tellEnemies() {
    // Returns from the flags only; noise() carries on with the marker.
    if (kind_.notWhenOnlyOldManPlays && settings().getInt(keys::krollagrampsboth) == 2) return;
    // An enemy whose object is switched off is not found by name: it hears nothing, the marker
    // is still left for the one that is out.
    if (kind_.tells != Tells::OldMan && Krolla) raise(Krolla->require<EnemyAIKrolla>(), kind_.flags);
    if (kind_.tells != Tells::OldWoman && Granpa) raise(Granpa->require<EnemyAIGrandpa>(), kind_.flags);
}

// Kinds without clipList need ObjectLjud from their scene data as soon as they set a sound or have
// a SoundOnly contact. An empty clip list simply plays nothing.
void NoiseMaker::playSound() {
    if (kind_.clipList) {
        if (clips.empty()) return;
        const auto& clip = clips[static_cast<size_t>(random().range(0, static_cast<int>(clips.size())))];
        world().system<platform::audio::AudioSystem>().playClipAtPoint(clip, transform().position());
        return;
    }
    ObjectLjud->play();
}

Sequence NoiseMaker::placeMarker(bool& replacing) {
    const GameObject& marker = *spawnObject;
    switch (kind_.protocol) {
        case Protocol::Tag:
            // Waits only if older markers were destroyed; the first marker lets closing begin at
            // once. Both tag protocols leave replacing false.
            if (placeByTag(*this, marker, transform())) co_await platform::wait(kReplaceWait);
            co_return;
        case Protocol::TagAtOnce:
            placeByTag(*this, marker, transform());
            co_return;
        case Protocol::Name:
        case Protocol::NameVariant: {
            // Must be read before placeByName() runs, because afterwards the new copy would answer
            // to the same name.
            replacing = find(current(kind_.stem)) != nullptr;
            std::function<void()> afterCopy;
            // Left empty for other kinds, and placeByName() skips an empty callback.
            if (kind_.sound == Sound::AfterCopy) afterCopy = [this] { playSound(); };
            // The comparison becomes notWhileReplacing: NameVariant makes no copy when only a
            // replaced marker is left, Name does.
            co_await placeByName(*this, marker, kind_.stem, transform(), kind_.protocol == Protocol::NameVariant,
                                 std::move(afterCopy));
            co_return;
        }
    }
}

// Steps with a wait of 0 run back to back without suspending, which the lists rely on when they
// switch off colliders and freeze the body together.
Sequence NoiseMaker::close(bool replacing) {
    for (const NoiseKind::Step& step : kind_.closing) {
        if (step.after > 0) co_await platform::wait(step.after);
        act(step.action, replacing);
    }
}

// Parent steps need ParentObject, ExtraColliderOff needs extraCollider and TriggerOff needs
// trigger. Give a closing list only to a kind whose scene description binds what its steps use.
void NoiseMaker::act(Close action, bool replacing) {
    auto collidersOff = [](GameObject& o) {
        for (Collider* c : o.getComponents<Collider>()) c->setEnabled(false);
    };
    auto atRest = [](GameObject& o) { o.require<platform::physics::Rigidbody>().isKinematic = true; };
    switch (action) {
        case Close::OwnCollidersOff:
            collidersOff(gameObject());
            break;
        case Close::OwnBoxColliderOff:
            // Only a box collider is switched off; colliders of other shapes stay on.
            if (auto* box = getComponent<platform::physics::BoxCollider>()) box->setEnabled(false);
            break;
        case Close::OwnBodyAtRest:
            // The body may sit higher in the hierarchy, and having none is accepted, unlike in
            // ParentBodyAtRest, which requires one.
            if (auto* body = gameObject().getComponentInParent<platform::physics::Rigidbody>())
                body->isKinematic = true;
            break;
        case Close::DestroyOwnIn5:
            destroy(gameObject(), 5);
            break;
        case Close::DestroyOwnIn5UnlessReplacing:
            // If a current marker was replaced by this noise, the object stays and can make
            // another.
            if (!replacing) destroy(gameObject(), 5);
            break;
        case Close::ParentCollidersOff:
            collidersOff(*ParentObject);
            break;
        case Close::ParentBodyAtRest:
            atRest(*ParentObject);
            break;
        case Close::RenameParent:
            // Adds a suffix at each run: "Box" becomes "Box(Clone)", and a second run would make
            // it "Box(Clone)(Clone)".
            ParentObject->setName(ParentObject->name() + "(Clone)");
            break;
        case Close::RenameParentOnce:
            renameParentOnce();
            break;
        case Close::DestroyParent:
            destroy(*ParentObject);
            break;
        case Close::DestroyParentIn10:
            // Delayed by destroy() itself, so later steps can still run while the parent exists.
            destroy(*ParentObject, 10);
            break;
        case Close::ExtraColliderOff:
            extraCollider->setActive(false);
            break;
        case Close::TriggerOff:
            trigger->setActive(false);
            break;
        case Close::SoundMade:
            // From here on the LetPlayerThrough contact takes effect.
            haveMakedSound = true;
            break;
        case Close::Rearm:
            fired = false;
            break;
    }
}

// The time counts from each object's own awake(), so every copy expires by itself without further
// calls.
void destroyTempNav::awake() {
    destroy(gameObject(), kLifetime);
}

// How each of these classes answers a contact is decided by its table entry, so a change of
// behaviour belongs in the table.
KrollaHear::KrollaHear() : NoiseMaker(kCreakingBoard) {}
noiceObjectKrollaGranpa::noiceObjectKrollaGranpa() : NoiseMaker(kThrownForBoth) {}
HandObjectFallsOnes::HandObjectFallsOnes() : NoiseMaker(kHandOnce) {}
shotgunNoiceObj::shotgunNoiceObj() : NoiseMaker(kShotgunShell) {}
objectFallFloor::objectFallFloor() : NoiseMaker(kFallsOnFloor) {}
ObjectFallFloorMultiple::ObjectFallFloorMultiple() : NoiseMaker(kFallsRepeatedly) {}
kartongTrigger::kartongTrigger() : NoiseMaker(kCardboardBox) {}
babyCallKrolla::babyCallKrolla() : NoiseMaker(kBabyCall) {}
MakeNoiceAndDestroys::MakeNoiceAndDestroys() : NoiseMaker(kOnceAndGone) {}
NoiceObjectGranpa::NoiceObjectGranpa() : NoiseMaker(kForTheOldMan) {}
noiceObjectFalls::noiceObjectFalls() : NoiseMaker(kThrown) {}
ljusstakeFallFloar::ljusstakeFallFloar() : NoiseMaker(kCandlestick) {}
ObjectFallFloorDestroys::ObjectFallFloorDestroys() : NoiseMaker(kFallsAndGoes) {}
objectSoundAndDestroys::objectSoundAndDestroys() : NoiseMaker(kSoundsAndGoes) {}
PlanksMakesSound::PlanksMakesSound() : NoiseMaker(kPlanks) {}
KartongMakeSound::KartongMakeSound() : NoiseMaker(kCardboardBoxSounds) {}
objectsFallFloorTavla::objectsFallFloorTavla() : NoiseMaker(kPainting) {}
arrowFalls::arrowFalls() : NoiseMaker(kArrow) {}
HandObjectFalls::HandObjectFalls() : NoiseMaker(kHandObject) {}

// Shared by the painting's closing step and nameIt(): whichever comes first adds the suffix, and
// notMore turns later calls into no-ops.
void NoiseMaker::renameParentOnce() {
    if (!notMore) ParentObject->setName(ParentObject->name() + "(Clone)");
    notMore = true;
}

// Bound as a scene method, so the painting can get its suffix before the closing step's six
// seconds are over.
void objectsFallFloorTavla::nameIt() {
    renameParentOnce();
}

// ---- scene descriptions ---------------------------------------------------------------------------
// Each member's own field names, as scene data writes them. Enemies the member finds by name are
// optional in scene data.

namespace {

using platform::optional;

// Shared by several descriptions; Krolla is optional because these kinds find her by name.
template <class D>
void oldWoman(D& d) {
    d.field("Krolla", &NoiseMaker::Krolla, optional).field("spawnObject", &NoiseMaker::spawnObject);
}

template <class D>
void fallsWithParent(D& d) {
    oldWoman(d);
    d.field("ParentObject", &NoiseMaker::ParentObject).field("ObjectLjud", &NoiseMaker::ObjectLjud);
}

}  // namespace

// The quoted names belong to scene data and the members to the shared machine: KnarrOK is fired,
// PlayerLjud is ObjectLjud. Krolla is not optional here, since this kind never looks her up.
FIVEDAYS_DESCRIBE(KrollaHear, platform::Behaviour) {
    d.field("Krolla", &NoiseMaker::Krolla)
        .field("spawnObject", &NoiseMaker::spawnObject)
        .field("PlayerLjud", &NoiseMaker::ObjectLjud)
        .field("KnarrOK", &NoiseMaker::fired);
}

FIVEDAYS_DESCRIBE(noiceObjectKrollaGranpa, platform::Behaviour) {
    d.field("Krolla", &NoiseMaker::Krolla, optional)
        .field("Granpa", &NoiseMaker::Granpa, optional)
        .field("spawnObject", &NoiseMaker::spawnObject);
}

FIVEDAYS_DESCRIBE(NoiceObjectGranpa, platform::Behaviour) {
    d.field("Granpa", &NoiseMaker::Granpa, optional).field("spawnObject", &NoiseMaker::spawnObject);
}

// ParentObject may be missing because this kind has no closing steps or contacts that would use
// it.
FIVEDAYS_DESCRIBE(objectFallFloor, platform::Behaviour) {
    oldWoman(d);
    d.field("ParentObject", &NoiseMaker::ParentObject, optional).field("ObjectLjud", &NoiseMaker::ObjectLjud);
}

FIVEDAYS_DESCRIBE(ObjectFallFloorMultiple, platform::Behaviour) {
    fallsWithParent(d);
}

// Scene data that sets noicePlayed to true keeps this kind from ever firing, as its list has no
// Rearm step.
FIVEDAYS_DESCRIBE(MakeNoiceAndDestroys, platform::Behaviour) {
    fallsWithParent(d);
    d.field("trigger", &NoiseMaker::trigger).field("noicePlayed", &NoiseMaker::fired);
}

FIVEDAYS_DESCRIBE(kartongTrigger, platform::Behaviour) {
    fallsWithParent(d);
    d.field("extraCollider", &NoiseMaker::extraCollider);
}

FIVEDAYS_DESCRIBE(HandObjectFallsOnes, platform::Behaviour) {
    d.field("krolla", &NoiseMaker::Krolla, optional)
        .field("granpa", &NoiseMaker::Granpa, optional)
        .field("spawnObject", &NoiseMaker::spawnObject)
        .field("noicePlayed", &NoiseMaker::fired);
}

FIVEDAYS_DESCRIBE(shotgunNoiceObj, platform::Behaviour) {
    d.field("krolla", &NoiseMaker::Krolla, optional)
        .field("granpa", &NoiseMaker::Granpa, optional)
        .field("spawnObject", &NoiseMaker::spawnObject)
        .field("noicePlayed", &NoiseMaker::fired);
}

// No ObjectLjud is bound, so the kind must not be given a sound without adding it here.
FIVEDAYS_DESCRIBE(babyCallKrolla, platform::Behaviour) {
    oldWoman(d);
    d.field("ParentObject", &NoiseMaker::ParentObject);
}

FIVEDAYS_DESCRIBE(noiceObjectFalls, platform::Behaviour) {
    oldWoman(d);
}

FIVEDAYS_DESCRIBE(ljusstakeFallFloar, platform::Behaviour) {
    fallsWithParent(d);
}

FIVEDAYS_DESCRIBE(ObjectFallFloorDestroys, platform::Behaviour) {
    fallsWithParent(d);
    d.field("touchGround", &NoiseMaker::fired);
}

// Set to true in scene data, haveMakedSound lets the player through from the first contact.
FIVEDAYS_DESCRIBE(objectSoundAndDestroys, platform::Behaviour) {
    fallsWithParent(d);
    d.field("haveMakedSound", &NoiseMaker::haveMakedSound);
}

FIVEDAYS_DESCRIBE(PlanksMakesSound, platform::Behaviour) {
    fallsWithParent(d);
    d.field("haveMakedSound", &NoiseMaker::haveMakedSound);
}

FIVEDAYS_DESCRIBE(KartongMakeSound, platform::Behaviour) {
    fallsWithParent(d);
    d.field("objectResetPos", &NoiseMaker::objectResetPos, optional)
        .field("haveMakedSound", &NoiseMaker::haveMakedSound);
}

// ObjectLjud names a list of clips here, not a single source, which goes with clipList in the
// kind.
FIVEDAYS_DESCRIBE(objectsFallFloorTavla, platform::Behaviour) {
    oldWoman(d);
    d.field("ParentObject", &NoiseMaker::ParentObject)
        .field("ObjectLjud", &NoiseMaker::clips)
        .field("notMore", &NoiseMaker::notMore)
        .method("nameIt", &objectsFallFloorTavla::nameIt);
}

FIVEDAYS_DESCRIBE(arrowFalls, platform::Behaviour) {
    fallsWithParent(d);
    d.field("objectResetPos", &NoiseMaker::objectResetPos, optional).field("audioPlayed", &NoiseMaker::fired);
}

// noicePlayed is bound to soundOnly here, not to fired as in HandObjectFallsOnes: when true, the
// object still sounds but tells no one.
FIVEDAYS_DESCRIBE(HandObjectFalls, platform::Behaviour) {
    d.field("krolla", &NoiseMaker::Krolla, optional)
        .field("spawnObject", &NoiseMaker::spawnObject)
        .field("ObjectLjud", &NoiseMaker::ObjectLjud)
        .field("waterSplash", &NoiseMaker::waterSplash)
        .field("objectResetPos", &NoiseMaker::objectResetPos, optional)
        .field("objectResetPosVallgrav", &NoiseMaker::objectResetPosVallgrav, optional)
        .field("noSound", &NoiseMaker::noSound)
        .field("noicePlayed", &NoiseMaker::soundOnly);
}

// Nothing to bind, as the lifetime is a constant.
FIVEDAYS_DESCRIBE(destroyTempNav, platform::Behaviour) {}

}  // namespace fivedays
