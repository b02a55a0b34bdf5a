// The timed doors: every member of the family, driven only by playing its clips, publishes its
// state (tag or name) exactly when it should, moves, sounds and carves as it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"

using namespace platform;

namespace {

// Step of each simulated frame, 1/60 s. The waits below are checked in these steps: 0.1 s is 6
// frames and a 0.4 s wait is 24.
constexpr float kFrame = 1.0f / 60;

// Flag means DoorMoving is true during the swing, Collider that the solid panel is switched off
// instead, Nothing that neither of the two shows it. Each row is checked for both signs, so a
// member that shows the wrong one fails as well.
enum class Marks { Flag, Collider, Nothing };  // how a swing shows while it runs
// Open and close sounds; the open sound for both; the unlock sound (shut, it reads as locked) and
// the close sound; none.
enum class Sounds { Two, OpenTwice, UnlockAndClose, Silent };

// One row of expectations for a door component. The last two fields have defaults, so a row states
// them only when it differs: a door publishes through its tag and is "Untagged" during the swing.
struct Member {
    const char* component;
    const char* openClip;
    const char* closeClip;
    const char* closed;  // published state when shut ("" for none)
    const char* open;    // published state when open
    // Seconds from the start of the clip until the new state is published. The two differ for
    // doors that shut faster than they open, such as the train doors with 0.3 and 0.2.
    float openWait, closeWait;
    Marks marks;
    Sounds sounds;
    const char* moving = "Untagged";  // published while it swings
    bool byName = false;              // the state is the object's name
};

const std::vector<Member>& members() {
    // Built on the first call and shared afterwards. The states are compared as exact strings, so
    // their capitals matter: OpenCloseDoors publishes "innerdooropen" but OpenCloseSecDoor
    // "innerdoorOpen". Unifying the spelling here would make the tests fail.
    static const std::vector<Member> all = {
        {"OpenCloseDoors", "HouseDoorOpen", "HouseDoorClose", "innerdoorclosed", "innerdooropen", 0.4f, 0.4f,
         Marks::Flag, Sounds::Two},
        {"OpenCloseSecDoor", "HouseDoorOpen", "HouseDoorClose", "innerdoorclosed", "innerdoorOpen", 1, 1, Marks::Flag,
         Sounds::Two},
        {"openCloseBackyardDoor", "HouseDoorOpen", "HouseDoorClose", "innerdoorClosed", "innerdoorOpen", 0.6f, 0.6f,
         Marks::Flag, Sounds::Two},
        {"OpenCloseBackdoor", "BackDoorOpen", "BackDoorClose", "innerdoorLocked", "innerdoorOpen", 1, 1, Marks::Flag,
         Sounds::UnlockAndClose},
        {"OpenCloseDoorVind", "HouseDoorOpen", "HouseDoorClose", "innerdoorClosed", "innerdoorOpen", 0.6f, 0.6f,
         Marks::Flag, Sounds::Two},
        {"OpenCloseSmallDoors", "SmallDoorOpen", "SmallDoorClose", "smalldoorClosed", "smalldoorOpen", 1, 1,
         Marks::Flag, Sounds::Two},
        {"OpenGallerDoors", "GallerDoorOpen", "GallerDoorClose", "gallerdoorclosed", "gallerdooropen", 0.6f, 0.6f,
         Marks::Flag, Sounds::Two},
        {"openCloseSoprumDoor", "soprumsDoorOpen", "soprumsDoorClose", "soprumclosed", "soprumopen", 0.6f, 0.6f,
         Marks::Flag, Sounds::OpenTwice},
        {"OpenCloseTrainDoors", "TrainPairOpen", "TrainPairClose", "trainpairclosed", "trainpairopen", 0.3f, 0.2f,
         Marks::Flag, Sounds::Two},
        {"OpenCloseTrainDoors2", "TrainPairOpen2", "TrainPairClose2", "trainpairclosed2", "trainpairopen2", 0.3f, 0.2f,
         Marks::Flag, Sounds::Two},
        {"OpenCloseTrainDoor3", "TrainDoorOpen", "TrainDoorClose", "traindoorclosed", "traindooropen", 0.3f, 0.2f,
         Marks::Flag, Sounds::OpenTwice},
        {"openCloseCabinetdoor", "openGardedoor", "closeGardedoor", "gardeclosed", "gardeopen", 0.5f, 0.5f,
         Marks::Collider, Sounds::Two},
        {"OpenCloseGarde1", "LockerDoorOpen", "LockerDoorClose", "gardedoorclosed", "gardedooropen", 0.3f, 0.2f,
         Marks::Collider, Sounds::Two},
        {"OpenCloseKyl", "WardrobeOpen", "WardrobeClose", "lockerdoorclosed", "lockerdooropen", 0.5f, 0.5f,
         Marks::Collider, Sounds::Two},
        {"OpenCloseKitchenDoor1", "kitchenDoorNereOpen", "kitchenDoorNereClose", "kitchendoornereclosed",
         "kitchendoornereopen", 0.5f, 0.5f, Marks::Nothing, Sounds::Two},
        {"OpenCloseKitchenDoor2", "kitchenDoorOpen", "kitchenDoorClose", "kitchendoorclosed", "kitchendooropen", 0.5f,
         0.5f, Marks::Nothing, Sounds::Two},
        {"openCloseVitrindoorR", "VitrindoorHallOpen", "VitrindoorHallClose", "vitrindoorRclosed", "vitrindoorRopen", 1,
         1, Marks::Nothing, Sounds::Two},
        {"openCloseVitrindoorVRL", "ClosetDoorvOpen", "ClosetDoorvClose", "closetvclosed", "closetvopen", 1, 1,
         Marks::Nothing, Sounds::Two},
        {"openCloseVitrindoorVRR", "ClosetDoorhOpen", "ClosetDoorhClose", "closethclosed", "closethopen", 1, 1,
         Marks::Nothing, Sounds::Two},
        {"OpenCloseOldDoor", "InnerdoorOpen", "InnerdoorClose", "doorClosed", "doorOpen", 2, 2, Marks::Nothing,
         Sounds::Two},
        {"OpenCloseLeftOldDoor", "InnerdoorLeftOpen", "InnerdoorLeftClose", "doorLeftClosed", "doorLeftOpen", 2, 2,
         Marks::Nothing, Sounds::Two},
        {"OpenCloseLoda1", "lodaUt", "lodaIn", "drawerInne", "drawerUte", 0.5f, 0.5f, Marks::Flag, Sounds::Two},
        {"OpenCloseLoda2", "litenLodaUt", "litenLodaIn", "drawerLitenInne", "drawerLitenUte", 0.5f, 0.5f, Marks::Flag,
         Sounds::Two},
        {"OpenCloseLoda3", "lodaHallOut", "lodaHallIn", "drawerHallInne", "drawerHallUte", 0.5f, 0.5f, Marks::Flag,
         Sounds::Two},
        {"OpenCloseLoda4", "lodaOldOut", "lodaOldIn", "lodaoldinne", "lodaoldute", 0.5f, 0.5f, Marks::Nothing,
         Sounds::Two},
        {"openCloseLuckaL", "luckaLopen", "luckaLclose", "luckalclosed", "luckalopen", 0.5f, 0.5f, Marks::Flag,
         Sounds::Two},
        {"openCloseLuckaR", "luckaRopen", "luckaRclose", "luckarclosed", "luckaropen", 0.5f, 0.5f, Marks::Flag,
         Sounds::Two},
        {"openCloseBaklucka", "openBaklucka", "closeBaklucka", "BakluckaClose", "BakluckaOpen", 0.5f, 0.5f,
         Marks::Nothing, Sounds::Silent, "Baklucka", true},
    };
    return all;
}

// A test builds a leaf with door(), starts a clip with play(), lets time pass with run(), and then
// reads the outcome through state(), solid(), played() or the public flags of the component. The
// component is never told to open or close directly: it has to notice the clip, or a body entering
// its trigger. Each test gets its own fixture, so settings, world and sound history start fresh.
class TimedDoors : public ::testing::Test {
protected:
    // Declared before the world, which receives its address: members are destroyed in reverse
    // order, so the store outlives the world that points to it.
    MemorySettings store;
    World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 5}};

    void SetUp() override {
        // Four short sounds of 2205 samples at 22050 per second, a tenth of a second each. They
        // are registered under the names that sound() looks up and played() counts, so this has to
        // happen before the first door is built.
        for (const char* s : {"open", "close", "locked", "unlock"})
            world.assets().add<audio::AudioClip>(
                s, audio::AudioClip::fromSamples(s, 22050, 1, std::vector<float>(2205, 0.1f)));
    }

    // A door leaf as the level builds one: clips, a voice, a solid panel, a trigger volume reaching
    // past both faces and an obstacle that may carve its swing area; then the member itself.
    fivedays::TimedDoor& door(const std::string& component, const std::vector<std::string>& clips,
                              const std::string& state = "", bool byName = false) {
        // The starting state goes into the object's name or into its tag, never both. An empty
        // state leaves a neutral object, named "Door" and, unless it goes by name, tagged
        // "Untagged".
        GameObject& leaf = world.createObject(byName && !state.empty() ? state : "Door");
        if (!byName) leaf.setTag(state.empty() ? "Untagged" : state);
        auto& player = leaf.addComponent<anim::Animation>();
        // Only the tests may start a clip; one that began by itself would set the door swinging
        // before the first check.
        player.playAutomatically = false;
        // Clips are given by their short name and fetched from the "level/" assets; empty names
        // are skipped.
        for (const auto& c : clips)
            if (!c.empty()) player.addClip(world.assets().get<anim::AnimationClip>("level/" + c));
        leaf.addComponent<audio::AudioSource>().playOnAwake = false;
        // The solid panel is added before the trigger. Both are BoxColliders, and the player test
        // fetches the panel with a plain getComponent<BoxCollider>(), which has to yield this one.
        leaf.addComponent<physics::BoxCollider>().setSize({1, 2, 0.1f});
        auto& trigger = leaf.addComponent<physics::BoxCollider>();
        // Two units deep against 0.1 for the panel, so a body can stand inside the trigger without
        // touching the panel.
        trigger.setSize({1, 2, 2});
        trigger.isTrigger = true;
        leaf.addComponent<nav::NavMeshObstacle>();
        // The member is created from its registered name and added last, when its clips, voice,
        // colliders and obstacle are already on the object. The cast to a reference throws
        // std::bad_cast if the name belongs to a class that is not a TimedDoor.
        auto& d =
            dynamic_cast<fivedays::TimedDoor&>(Registry::instance().addTo(leaf, *Registry::instance().find(component)));
        // These references are filled in after the component has been added, so whatever it does
        // while being added happens without them.
        d.Innerdoor = Handle<nav::NavMeshObstacle>(leaf.getComponent<nav::NavMeshObstacle>());
        d.doorOpen = sound("open");
        d.doorClose = sound("close");
        d.doorLockedLjud = sound("locked");
        d.doorUnLockedLjud = sound("unlock");
        // Train pairs publish on their button instead of on themselves. Making the leaf its own
        // button lets state() read them like the other doors; the last test separates the two
        // again.
        if (auto* pair = dynamic_cast<fivedays::OpenCloseTrainDoors*>(&d)) pair->doorButton = Handle<GameObject>(&leaf);
        return d;
    }
    // Pairs the name with the loaded clip; the name must be one of the four registered in SetUp().
    AssetRef<audio::AudioClip> sound(const std::string& name) {
        return {name, world.assets().get<audio::AudioClip>(name)};
    }
    // Starts the clip on the Animation only. The door is not informed, so a test runs some frames
    // before it expects a reaction.
    void play(fivedays::TimedDoor& d, const std::string& clip) { d.getComponent<anim::Animation>()->play(clip); }
    void run(float seconds) {
        // Rounds to the nearest whole frame. Without the added half, a quotient that floating
        // point leaves just under 6 would be cut to 5, and the checks close to the end of a wait
        // would drift.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.frame(kFrame);
    }
    // Plays of a clip by name; tests call clearHistory() first so that the count covers only their
    // own steps.
    int played(const char* clip) { return world.system<audio::AudioSystem>().timesPlayed(clip); }
    static std::string state(const fivedays::TimedDoor& d, bool byName) {
        return byName ? d.gameObject().name() : d.gameObject().tag();
    }
    // Reads the first collider that is not a trigger, which is the panel. A leaf without one
    // counts as not solid.
    static bool solid(const fivedays::TimedDoor& d) {
        for (auto* c : d.gameObject().getComponents<physics::Collider>())
            if (!c->isTrigger) return c->enabled();
        return false;
    }
    // Moves a stand-in body with this tag into the door's trigger volume.
    GameObject& walkIn(const std::string& tag, const Vec3& from = {0, 1, -3}) {
        GameObject& body = world.createObject("Walker " + tag);
        body.setTag(tag);
        body.transform().setPosition(from);
        // Kinematic, so that physics does not push the body or let it fall and only the positions
        // set here move it.
        body.addComponent<physics::Rigidbody>().isKinematic = true;
        body.addComponent<physics::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        // Some frames outside come first, so that the step inside is seen as an entry.
        run(0.1f);
        // The 0.4 box now spans z from -0.8 to -0.4: inside the trigger, which reaches to -1, and
        // clear of the panel, which ends at -0.05. Every walker ends at this spot, whatever its
        // start. The whole walk takes 0.2 s of door time.
        body.transform().setPosition({0, 1, -0.6f});
        run(0.1f);
        return body;
    }
};

TEST_F(TimedDoors, every_member_takes_its_state_away_while_it_swings_and_publishes_the_new_one_after_its_wait) {
    for (const Member& m : members()) {
        SCOPED_TRACE(m.component);
        auto& d = door(m.component, {m.openClip, m.closeClip}, m.closed, m.byName);
        // Lets the new door settle before the history is cleared, so the sound counts at the end
        // belong to its two swings alone.
        run(0.1f);
        world.system<audio::AudioSystem>().clearHistory();
        // One swing: the state is away while it runs and until just before its wait ends, then
        // the new one is published; the door carves from the start of opening to the end of closing.
        auto swing = [&](const char* clip, float wait, bool opening, const char* settled) {
            SCOPED_TRACE(opening ? "opening" : "closing");
            play(d, clip);
            // Two frames are enough for the door to notice the clip, and far fewer than the
            // shortest wait of 0.2 s, or 12 frames.
            run(2 * kFrame);
            EXPECT_EQ(state(d, m.byName), m.moving);
            EXPECT_EQ(d.DoorOpen, opening);
            EXPECT_EQ(d.DoorMoving, m.marks == Marks::Flag);
            EXPECT_EQ(solid(d), m.marks != Marks::Collider);
            EXPECT_TRUE(d.Innerdoor->carving);
            // Together with the two frames above this stops about four frames early. For a wait of
            // 0.4 s that is 2 + 18 = 20 of 24 frames, so a state published too soon is caught.
            run(wait - 0.1f);
            EXPECT_EQ(state(d, m.byName), m.moving) << "just before the wait ends";
            // Nine more frames lead past the end of the wait, in the example to frame 29. The new
            // state must therefore appear within roughly five frames of its time.
            run(0.15f);
            EXPECT_EQ(state(d, m.byName), settled);
            EXPECT_FALSE(d.DoorMoving);
            EXPECT_TRUE(solid(d));
            EXPECT_EQ(d.Innerdoor->carving, opening);
        };
        swing(m.openClip, m.openWait, true, m.open);
        play(d, m.openClip);  // the clip of the state it is in changes nothing
        run(2 * kFrame);
        EXPECT_EQ(state(d, m.byName), m.open);
        swing(m.closeClip, m.closeWait, false, m.closed);

        // OpenTwice counts 2 because closing plays the open sound again. The repeated open clip
        // above falls within the count too, so a sound made for it would show up here as one too
        // many.
        const int opens = m.sounds == Sounds::Two ? 1 : m.sounds == Sounds::OpenTwice ? 2 : 0;
        EXPECT_EQ(played("open"), opens);
        // The row with this sound starts out tagged "innerdoorLocked", and opening from that tag
        // plays the unlock sound in place of the open one.
        EXPECT_EQ(played("unlock"), m.sounds == Sounds::UnlockAndClose ? 1 : 0);
        EXPECT_EQ(played("close"), m.sounds == Sounds::Two || m.sounds == Sounds::UnlockAndClose ? 1 : 0);
        // The frame after destroy() lets the removal take effect before the next row builds its
        // door in the same place.
        world.destroy(d.gameObject());
        run(kFrame);
    }
}

// A rattle is the clip of a locked door being tried. doorLocked stays true for the length of the
// wait and keeps the sound from starting again on each frame. Two rows carry a closed tag rather
// than a locked one, so the clip alone is enough to start it.
TEST_F(TimedDoors, doors_with_a_rattle_sound_it_once_until_its_wait_is_over_and_change_no_state) {
    struct Rattle {
        const char* component;
        const char* clip;
        const char* tag;
        float wait;
    };
    for (const Rattle& r : {Rattle{"OpenCloseDoors", "HouseDoorLocked", "innerdoorlocked", 0.5f},
                            Rattle{"OpenCloseDoorShed", "ShedDoorLocked", "sheddoorlocked", 0.5f},
                            Rattle{"OpenCloseSecDoor", "HouseDoorLocked", "innerdoorLocked", 1},
                            Rattle{"OpenCloseBackdoor", "BackDoorLocked", "innerdoorLocked", 1.3f},
                            Rattle{"OpenCloseDoorVind", "HouseDoorLocked", "innerdoorClosed", 1},
                            Rattle{"OpenCloseSmallDoors", "SmallDoorLocked", "smalldoorClosed", 1}}) {
        SCOPED_TRACE(r.component);
        auto& d = door(r.component, {r.clip}, r.tag);
        world.system<audio::AudioSystem>().clearHistory();
        auto& clips = *d.getComponent<anim::Animation>();
        clips.play(r.clip);
        // The two checks bracket the end of the wait: for 0.5 s the first comes after 27 frames
        // and the second after 33, with the end at 30.
        run(r.wait - 0.05f);
        EXPECT_EQ(played("locked"), 1) << "once for the whole rattle";
        EXPECT_TRUE(d.doorLocked);
        run(0.1f);
        EXPECT_FALSE(d.doorLocked);
        // The same clip once more, now that the flag is down: the count must rise to 2, which
        // shows that the block ends with the wait.
        clips.play(r.clip);
        run(0.1f);
        EXPECT_EQ(played("locked"), 2);
        EXPECT_EQ(d.gameObject().tag(), r.tag);
        EXPECT_FALSE(d.DoorOpen);
        world.destroy(d.gameObject());
        run(kFrame);
    }
}

// The tag worn at the moment of opening chooses the sound. The first two rows use
// "HouseDoorLocked" and "ShedDoorLocked", not the tags "innerdoorlocked" and "sheddoorlocked" that
// the same doors give themselves when they lock.
TEST_F(TimedDoors, opening_a_door_tagged_as_locked_plays_the_unlock_sound) {
    struct Unlock {
        const char* component;
        const char* open;
        const char* tag;
    };
    for (const Unlock& u : {Unlock{"OpenCloseDoors", "HouseDoorOpen", "HouseDoorLocked"},
                            Unlock{"OpenCloseDoorShed", "ShedDoorOpen", "ShedDoorLocked"},
                            Unlock{"OpenCloseSecDoor", "HouseDoorOpen", "innerdoorLocked"},
                            Unlock{"OpenCloseBackdoor", "BackDoorOpen", "innerdoorLocked"}}) {
        SCOPED_TRACE(u.component);
        auto& d = door(u.component, {u.open});
        // Set after door() and not through it, because the shed door replaces its tag while it is
        // being added and would lose this one.
        d.gameObject().setTag(u.tag);
        world.system<audio::AudioSystem>().clearHistory();
        play(d, u.open);
        run(0.1f);
        EXPECT_EQ(played("unlock"), 1);
        // The unlock sound replaces the open sound; the two are not played together.
        EXPECT_EQ(played("open"), 0);
        world.destroy(d.gameObject());
        run(kFrame);
    }
}

// No clip is started here: a body tagged as an enemy enters the trigger and the door has to begin
// opening by itself.
TEST_F(TimedDoors, enemies_open_a_closed_house_door_by_walking_into_it_but_not_a_locked_one) {
    struct Contact {
        const char* component;
        const char* clip;
        const char* tag;
        const char* enemy;
        const char* stays;  // the tag it keeps, shut; none: it opens
    };
    for (const Contact& c :
         {Contact{"OpenCloseDoors", "HouseDoorOpen", "innerdoorclosed", "krolla", nullptr},
          Contact{"OpenCloseDoors", "HouseDoorOpen", "innerdoorlocked", "granpa", "innerdoorlocked"},
          // the shed door, locked from the start, is not opened by contact either
          Contact{"OpenCloseDoorShed", "ShedDoorOpen", "sheddoorclosed", "krolla", "sheddoorlocked"}}) {
        SCOPED_TRACE(std::string(c.component) + " " + c.tag);
        auto& d = door(c.component, {c.clip}, c.tag);
        walkIn(c.enemy);
        EXPECT_EQ(d.DoorOpen, c.stays == nullptr);
        // The tag is compared only for doors that stay shut. One that opened is still mid-swing
        // here, about 0.1 s into its 0.4 s wait, and has not published anything yet.
        if (c.stays) {
            EXPECT_EQ(d.tag(), c.stays);
        }
        world.destroy(d.gameObject());
        run(kFrame);
    }
}

// Whether the player collides with the panel depends on the state of the door when the trigger is
// entered, so the player walks in twice, once during the swing and once after it. An enemy
// entering during the same swing keeps colliding.
TEST_F(TimedDoors, a_swinging_door_lets_the_player_through_and_collides_again_once_it_rests) {
    auto& d = door("OpenCloseDoors", {"HouseDoorOpen", "HouseDoorClose"}, "innerdoorclosed");
    auto& physics = world.system<physics::PhysicsWorld>();
    auto* panel = d.getComponent<physics::BoxCollider>();
    play(d, "HouseDoorOpen");
    run(2 * kFrame);
    GameObject& player = walkIn("Player");
    auto& body = *player.getComponent<physics::BoxCollider>();
    EXPECT_TRUE(physics.isCollisionIgnored(*panel, body)) << "entered while the door swings";
    // Starts to one side, as the player is still standing in the trigger. It enters about 21
    // frames after the clip began, just before the swing ends at frame 24, so the door is still
    // moving for both bodies.
    GameObject& krolla = walkIn("krolla", {2, 1, -3});
    EXPECT_FALSE(physics.isCollisionIgnored(*panel, *krolla.getComponent<physics::BoxCollider>()));

    // Past the end of the 0.4 s wait, so the door rests open. The player then has to leave and
    // come back, because it is a new entry that is being tested.
    run(0.5f);
    player.transform().setPosition({0, 1, -3});
    run(0.1f);
    player.transform().setPosition({0, 1, -0.6f});
    run(0.1f);
    EXPECT_FALSE(physics.isCollisionIgnored(*panel, body)) << "entered while the door rests";
}

// With doorAlwaysLocked set, the end of closing publishes "innerdoorlocked" in place of
// "innerdoorclosed" and switches the lock object on again.
TEST_F(TimedDoors, an_always_locked_door_locks_itself_again_after_it_is_closed) {
    GameObject& lock = world.createObject("lockpickCollider1");
    auto& d = door("OpenCloseDoors", {"HouseDoorOpen", "HouseDoorClose"}, "innerdoorclosed");
    d.lockpickCollider = Handle<GameObject>(&lock);
    d.doorAlwaysLocked = true;
    // Stands for a lock that has been picked; the last check wants it active again.
    lock.setActive(false);
    play(d, "HouseDoorOpen");  // picked and opened
    run(0.6f);
    play(d, "HouseDoorClose");
    // Closing also takes 0.4 s: at 0.3 s the tag is still away, at 0.5 s the locked one is there.
    // Locking must not come before the door is shut.
    run(0.3f);
    EXPECT_EQ(d.tag(), "Untagged");
    run(0.2f);
    EXPECT_EQ(d.tag(), "innerdoorlocked");
    EXPECT_TRUE(lock.activeSelf());
}

// No frame is run: the door sets the flag and overwrites its "sheddoorclosed" tag while it is
// being added.
TEST_F(TimedDoors, the_shed_door_is_locked_from_the_start) {
    auto& d = door("OpenCloseDoorShed", {}, "sheddoorclosed");
    EXPECT_TRUE(d.doorAlwaysLocked);
    EXPECT_EQ(d.tag(), "sheddoorlocked");
}

TEST_F(TimedDoors, in_practice_the_doors_switch_their_own_obstacle_off) {
    // Stored before any door is built, because the checks follow door() without a frame in between
    // and the setting must be there when the component is added.
    store.setInt("DifficultyData", 4);
    for (const char* c : {"OpenCloseDoors", "OpenGallerDoors", "openCloseSoprumDoor", "OpenCloseTrainDoor3"}) {
        auto& d = door(c, {});
        EXPECT_FALSE(d.getComponent<nav::NavMeshObstacle>()->enabled()) << c;
        EXPECT_TRUE(d.obs) << c;
    }
    // Not every member does this: these two leave their obstacle on under the same setting.
    EXPECT_TRUE(door("OpenCloseBackdoor", {}).getComponent<nav::NavMeshObstacle>()->enabled());
    EXPECT_TRUE(door("openCloseLuckaL", {}).getComponent<nav::NavMeshObstacle>()->enabled());
}

// Timeline from the start of the clip: open is published at 1 s and read at 1.1 s, the door is
// still open at 3.9 s and closing by 4.2 s, which brackets 1 + 3 = 4 s. After another 1 s wait for
// closing it reads locked again, checked at 5.3 s.
TEST_F(TimedDoors, the_back_door_closes_itself_three_seconds_after_it_has_opened) {
    auto& d = door("OpenCloseBackdoor", {"BackDoorOpen", "BackDoorClose"}, "innerdoorLocked");
    play(d, "BackDoorOpen");
    run(1.1f);
    EXPECT_EQ(d.tag(), "innerdoorOpen");
    run(2.8f);
    EXPECT_TRUE(d.DoorOpen);
    run(0.3f);
    EXPECT_FALSE(d.DoorOpen);
    run(1.1f);
    EXPECT_EQ(d.tag(), "innerdoorLocked");
}

TEST_F(TimedDoors, a_blocked_old_door_reads_locked_without_a_key_and_closes_faster) {
    auto& d = dynamic_cast<fivedays::OpenCloseOldDoor&>(
        door("OpenCloseOldDoor", {"InnerdoorOpen", "InnerdoorClose"}, "doorClosed"));
    // One frame is enough for the tag to follow DoorBlocked, in both directions, while the door is
    // shut.
    d.DoorBlocked = true;
    run(kFrame);
    EXPECT_EQ(d.tag(), "doorLockedNoKey");
    d.DoorBlocked = false;
    run(kFrame);
    EXPECT_EQ(d.tag(), "doorClosed");
    play(d, "InnerdoorOpen");
    run(2.1f);
    // Blocked while open, then closed: the final tag is there after 1.1 s, although an unblocked
    // door of this kind needs 2 s.
    d.DoorBlocked = true;
    play(d, "InnerdoorClose");
    run(1.1f);
    EXPECT_EQ(d.tag(), "doorLockedNoKey");
}

// Opening behaves like a swing, with DoorMoving ending between 0.3 and 0.7 s. Closing only clears
// DoorOpen: no movement, no close sound, and the tag is still "walls" at the end.
TEST_F(TimedDoors, the_electric_door_only_forgets_it_was_open_when_it_closes) {
    auto& d = door("openElectricDoor", {"ElectricDoorOpen", "ElectricDoorClose"}, "walls");
    world.system<audio::AudioSystem>().clearHistory();
    play(d, "ElectricDoorOpen");
    run(0.3f);
    EXPECT_TRUE(d.DoorMoving);
    run(0.4f);
    EXPECT_FALSE(d.DoorMoving);
    play(d, "ElectricDoorClose");
    run(0.1f);
    EXPECT_FALSE(d.DoorOpen);
    EXPECT_FALSE(d.DoorMoving);
    EXPECT_EQ(d.tag(), "walls");
    EXPECT_EQ(played("open"), 1);
    EXPECT_EQ(played("close"), 0);
}

// Opening takes the "lockerdoor" tag away and neither swing publishes a new one, so the leaf
// remains "Untagged" even when shut. DoorOpen is the only record of its state.
TEST_F(TimedDoors, the_locker_only_keeps_its_open_flag) {
    auto& d = door("lockerdoorscript", {"LockerDoorOpen", "LockerDoorClose"}, "lockerdoor");
    play(d, "LockerDoorOpen");
    run(1);
    EXPECT_TRUE(d.DoorOpen);
    EXPECT_EQ(d.tag(), "Untagged");
    play(d, "LockerDoorClose");
    run(1);
    EXPECT_FALSE(d.DoorOpen);
    EXPECT_EQ(d.tag(), "Untagged");
}

TEST_F(TimedDoors, the_window_moves_while_its_clip_plays_and_for_a_while_after) {
    auto& d = door("openCloseWindow", {"windowOpenClose"});
    play(d, "windowOpenClose");
    run(1.0f);
    EXPECT_TRUE(d.DoorMoving);
    // Reaches 3.3 s, which is 1.6 s after the end of the clip, with the window still moving; at
    // 3.5 s it has stopped. The extra time thus lies between 1.6 and 1.8 s.
    run(0.7f + 1.6f);  // the clip ends at 1.7 s
    EXPECT_TRUE(d.DoorMoving);
    run(0.2f);
    EXPECT_FALSE(d.DoorMoving);
}

TEST_F(TimedDoors, train_pairs_publish_on_their_button_and_let_enemies_in_only_once_allowed) {
    auto& d = dynamic_cast<fivedays::OpenCloseTrainDoors&>(door("OpenCloseTrainDoors", {"TrainPairOpen"}, "walls"));
    GameObject& button = world.createObject("doorButton");
    button.setTag("trainpairclosed");
    // Replaces the leaf that door() set as its own button, so the tag of the button and the tag of
    // the door can be told apart.
    d.doorButton = Handle<GameObject>(&button);
    walkIn("krolla");
    EXPECT_FALSE(d.DoorOpen);
    d.krolla_granpaCanOpen = true;
    // A second enemy, since the first still stands in the trigger and would cause no new entry. It
    // comes from the side and opens the door now that the permission is set.
    walkIn("krolla", {2, 1, -3});
    EXPECT_TRUE(d.DoorOpen);
    run(0.4f);
    EXPECT_EQ(button.tag(), "trainpairopen");
    EXPECT_EQ(d.tag(), "walls");
}

}  // namespace
