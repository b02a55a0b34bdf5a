// A trigger volume wired in scene data: its bindings and the objects it shows.
#include "platform/physics/trigger_events.hpp"

#include "platform/scene/describe.hpp"
#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;

// What the volume's bindings reach: a counter method and a plain field set by its setter.
class DoorProbe : public platform::Behaviour {
public:
    int opened = 0;
    bool held = false;
    void open() { ++opened; }
};

// Bindings find their target by type name and method name, so both must be described here.
// DoorProbe declares no set_held; that name is reached through the described field "held".
FIVEDAYS_DESCRIBE(DoorProbe, platform::Behaviour) {
    d.field("opened", &DoorProbe::opened).field("held", &DoorProbe::held).method("open", &DoorProbe::open);
}

class TriggerEventsTest : public PhysicsTest {
protected:
    // These members are initialised in the order they are declared, before SetUp runs. Each object
    // must therefore stand above the component that is added to it.
    GameObject& volume = trigger("Volume", Vec3(0), Vec3(4));
    physics::TriggerEvents& events = volume.addComponent<physics::TriggerEvents>();
    GameObject& probeObject = world.createObject("Probe");
    DoorProbe& probe = probeObject.addComponent<DoorProbe>();
    GameObject& button = world.createObject("Button");

    void SetUp() override {
        // Starts hidden, so that seeing it active later proves the volume showed it.
        button.setActive(false);
        events.otherTag = "Player";
        events.onEnter = {bind("open"), bind("set_held", true)};
        events.onExit = {bind("set_held", false)};
        events.shownWhileInside = {&button};
    }
    platform::MethodBinding bind(const char* method, platform::MethodArg arg = {}) {
        // The method is looked up by its text, so a name passed here has to match the description
        // of DoorProbe. Without an argument an empty one is passed, as for "open".
        return {&probeObject, "DoorProbe", method, arg};
    }
    // A kinematic body tagged `tag`, with a second collider on a child (as the player carries his
    // sight points), standing outside the volume.
    GameObject& walker(const std::string& tag) {
        // The volume reaches 2 from the origin, so at z = 8 the walker is well outside. Body and
        // child both carry the tag: a count kept per collider would see two arrivals for one
        // walker.
        GameObject& body = crate("Walker", Vec3(0, 0, 8), 0.5f, true);
        body.setTag(tag);
        GameObject& eye = box("Eye", Vec3(0, 0.5f, 8), Vec3(0.2f));
        eye.setTag(tag);
        eye.transform().setParent(&body.transform());
        return body;
    }
    void moveTo(GameObject& o, float z) {
        o.transform().setPosition(Vec3(0, 0, z));
        steps(2);
    }
};

TEST_F(TriggerEventsTest, the_first_of_its_tag_to_come_in_runs_the_enter_bindings_and_the_last_out_the_exit_ones) {
    // The stranger stays inside for the rest of the test, so it must not count as an occupant when
    // the player comes and goes.
    GameObject& stranger = walker("krolla");
    moveTo(stranger, 0);
    EXPECT_EQ(probe.opened, 0) << "another tag does nothing";
    EXPECT_FALSE(button.activeSelf());

    GameObject& player = walker("Player");
    moveTo(player, 0);
    EXPECT_EQ(probe.opened, 1) << "a body and its child collider come in once";
    EXPECT_TRUE(probe.held) << "a field set through its setter";
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(events.someoneInside());

    // Once the player is out the exit bindings run, although the stranger is still in the volume.
    moveTo(player, 8);
    EXPECT_FALSE(probe.held);
    EXPECT_FALSE(button.activeSelf());
    moveTo(player, 0);
    EXPECT_EQ(probe.opened, 2) << "each coming in again";
}

TEST_F(TriggerEventsTest, a_once_volume_runs_its_enter_bindings_the_first_time_only_and_a_name_narrows_it) {
    // Over three visits `once` holds the enter bindings to a single run, so `opened` ends at 1,
    // while showing the button is not limited by it.
    events.once = true;
    // This is the name walker() gives its body, so the player passes both the tag and the name
    // filter.
    events.otherName = "Walker";
    GameObject& player = walker("Player");
    for (int visit = 0; visit < 3; ++visit) {
        moveTo(player, 0);
        EXPECT_TRUE(button.activeSelf()) << "shown on every visit";
        moveTo(player, 8);
    }
    EXPECT_EQ(probe.opened, 1);
    EXPECT_FALSE(probe.held) << "the exit bindings run every time";
}

}  // namespace
