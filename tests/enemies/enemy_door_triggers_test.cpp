// The volumes by which the old enemies act on the house: which collider tags open or shut which
// door, and the barrier that breaks once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemydoortriggers.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// A door with the clips the triggers play, a volume carrying the trigger, and a walker to send
// through it.
struct Doorway {
    // Declared first because the references below are made from it; members are initialised in
    // declaration order.
    World world{{FIVEDAYS_DEFAULT_ASSETS, nullptr, 1}};
    GameObject& door = world.createObject("Door");
    GameObject& volume = world.createObject("Volume");
    Component* trigger = nullptr;

    explicit Doorway(const std::string& component, const std::string& doorTag = "innerdoorclosed") {
        door.setTag(doorTag);
        auto& clips = door.addComponent<anim::Animation>();
        // With automatic play off, a clip that is playing must have been started by the trigger
        // under test.
        clips.playAutomatically = false;
        for (const char* c : {"HouseDoorOpen", "HouseDoorClose", "soprumsDoorOpen"})
            clips.addClip(world.assets().get<anim::AnimationClip>(std::string("level/") + c));
        auto& box = volume.addComponent<physics::BoxCollider>();
        box.size = Vec3(3);
        box.isTrigger = true;
        // The component is made from its registered name, so one fixture serves all three trigger
        // types. The lookup result is dereferenced unchecked, so the name must be registered.
        trigger = &Registry::instance().addTo(volume, *Registry::instance().find(component));
    }
    // Creates the walker 10 units from the volume, whose box reaches only 1.5 from its centre, and
    // steps the world there for six frames. Moving it to the origin afterwards is then a true
    // entry. The body is kinematic, so gravity does not pull it away between the moves.
    GameObject& walker(const std::string& tag) {
        GameObject& w = world.createObject("Walker");
        w.setTag(tag);
        w.transform().setPosition({0, 0, 10});
        w.addComponent<physics::Rigidbody>().isKinematic = true;
        w.addComponent<physics::BoxCollider>().size = Vec3(0.5f);
        run(0.1f);
        return w;
    }
    void run(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.frame(kFrame);
    }
    bool playing(const char* clip) { return door.require<anim::Animation>().isPlaying(clip); }
};

// The registry hands back a plain Component, so the concrete type is found by casting. A new
// trigger type needs its own line here, or its door stays unset without any message.
void setDoor(Component& trigger, GameObject& door) {
    if (auto* t = dynamic_cast<fivedays::KrollaGranpaOpenDoorTrigger*>(&trigger)) t->door = &door;
    if (auto* t = dynamic_cast<fivedays::openDoorTrigger*>(&trigger)) t->door = &door;
    if (auto* t = dynamic_cast<fivedays::openSopdoorTrigger*>(&trigger)) t->door = &door;
}

TEST(EnemyDoorTriggers, each_opens_or_shuts_its_door_for_the_tags_it_knows) {
    // A row passes only if walker tag and door tag both fit: krolla shuts a door tagged
    // innerdooropen but leaves one tagged innerdoorlocked alone. The second row pins down that the
    // first trigger ignores granpa, whatever its name suggests.
    struct Case {
        const char* component;
        const char* tag;
        const char* doorTag;
        const char* whileInside;  // clip playing while the walker stands inside ("" none)
        const char* afterLeaving;
    } cases[] = {
        {"KrollaGranpaOpenDoorTrigger", "krolla", "innerdoorclosed", "HouseDoorOpen", "HouseDoorClose"},
        {"KrollaGranpaOpenDoorTrigger", "granpa", "innerdoorclosed", "", ""},
        {"openDoorTrigger", "granpa", "innerdooropen", "", "HouseDoorClose"},
        {"openDoorTrigger", "krolla", "innerdooropen", "", "HouseDoorClose"},
        {"openDoorTrigger", "krolla", "innerdoorlocked", "", ""},
        {"openDoorTrigger", "Player", "innerdooropen", "", ""},
        {"openSopdoorTrigger", "bob", "soprumclosed", "soprumsDoorOpen", ""},
        {"openSopdoorTrigger", "buck", "soprumclosed", "soprumsDoorOpen", ""},
        {"openSopdoorTrigger", "granpa", "soprumclosed", "soprumsDoorOpen", ""},
        {"openSopdoorTrigger", "Player", "soprumclosed", "", ""},
    };
    // Each row builds a new world, so no clip or tag carries over. The door is set before walker()
    // because that call already runs frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " and " + c.tag);
        Doorway d(c.component, c.doorTag);
        setDoor(*d.trigger, d.door);
        GameObject& w = d.walker(c.tag);
        w.transform().setPosition({0, 0, 0});
        d.run(0.1f);
        for (const char* clip : {"HouseDoorOpen", "soprumsDoorOpen"})
            EXPECT_EQ(d.playing(clip), std::string(c.whileInside) == clip) << clip;
        // Stops the opening clip by hand, so the check after leaving sees only what the exit
        // started.
        d.door.require<anim::Animation>().stop();
        w.transform().setPosition({0, 0, 10});
        // Two frames are enough for the exit to be noticed, and the check comes while the closing
        // clip is still running.
        d.run(2 * kFrame);
        EXPECT_EQ(d.playing("HouseDoorClose"), std::string(c.afterLeaving) == "HouseDoorClose");
    }
}

TEST(EnemyDoorTriggers, a_door_held_open_for_the_old_woman_is_not_swung_again_while_she_stays) {
    Doorway d("KrollaGranpaOpenDoorTrigger");
    setDoor(*d.trigger, d.door);
    GameObject& w = d.walker("krolla");
    w.transform().setPosition({0, 0, 0});
    d.run(0.1f);
    ASSERT_TRUE(d.playing("HouseDoorOpen"));
    // The bare door here has no script to change its tag, so the test does it.
    d.door.setTag("innerdooropen");  // what the door publishes once it has swung
    // After 3 s, or 180 frames, the first swing is over, so an opening clip still playing would be
    // a second one.
    d.run(3);
    EXPECT_FALSE(d.playing("HouseDoorOpen"));
}

TEST(EnemyDoorTriggers, the_barrier_breaks_the_first_time_an_old_enemy_walks_into_it) {
    // The Player row is the control: the same walk must leave the barrier whole and silent.
    for (const char* tag : {"krolla", "granpa", "Player"}) {
        SCOPED_TRACE(tag);
        World world;
        // Builds the sound in memory, 2205 samples at 22050 Hz or a tenth of a second, so that its
        // plays can be counted by name without an asset file.
        world.assets().add<audio::AudioClip>(
            "crack", audio::AudioClip::fromSamples("crack", 22050, 1, std::vector<float>(2205, 0.1f)));
        GameObject& wood = world.createObject("Barrier");
        auto& body = wood.addComponent<physics::Rigidbody>();
        body.isKinematic = true;
        auto& box = wood.addComponent<physics::BoxCollider>();
        box.size = Vec3(2);
        box.isTrigger = true;
        auto& sound = wood.addComponent<audio::AudioSource>();
        // Without this the sound could start by itself and spoil the count, which must be 0 for
        // the Player.
        sound.playOnAwake = false;
        sound.clip = {"crack", world.assets().get<audio::AudioClip>("crack")};
        auto& breaks = wood.addComponent<fivedays::KrollaOrGranpaBreakWood>();
        breaks.BreakWoodSound = &sound;
        GameObject& w = world.createObject("Walker");
        w.setTag(tag);
        w.transform().setPosition({0, 0, 10});
        w.addComponent<physics::Rigidbody>().isKinematic = true;
        w.addComponent<physics::BoxCollider>().size = Vec3(0.5f);
        for (int i = 0; i < 6; ++i) world.frame(kFrame);
        // The walker enters and leaves twice. The second entry matters most: a barrier that forgot
        // it was broken would play the crack again and the count would be 2.
        for (int pass = 0; pass < 2; ++pass) {
            w.transform().setPosition({0, 0, 0});
            for (int i = 0; i < 6; ++i) world.frame(kFrame);
            w.transform().setPosition({0, 0, 10});
            for (int i = 0; i < 6; ++i) world.frame(kFrame);
        }
        const bool enemy = std::string(tag) != "Player";
        EXPECT_EQ(breaks.HaveBreaked, enemy);
        // Breaking hands the wood over to the physics by clearing the kinematic flag; an unbroken
        // barrier keeps it and stays in place.
        EXPECT_EQ(body.isKinematic, !enemy);
        EXPECT_EQ(world.system<audio::AudioSystem>().timesPlayed("crack"), enemy ? 1 : 0) << "once only";
    }
}

}  // namespace
