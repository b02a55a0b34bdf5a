/*
 * Checks small timed components in bare worlds built by hand, without loading a scene. Objects are
 * created inactive, given their settings and then activated, so that a component never wakes with
 * half its fields set. Time passes only through explicit frames, and the timer checks look shortly
 * before and shortly after the moment of the change.
 */
#include <gtest/gtest.h>

#include "daycycle/checkifloaded.hpp"
#include "daycycle/destroyobjects.hpp"
#include "daycycle/disableclocksound.hpp"
#include "daycycle/disablescript.hpp"
#include "daycycle/disablescript2.hpp"
#include "daycycle/disablescript3.hpp"
#include "platform/scene/world.hpp"
#include "weapons/plasmagunchecker.hpp"

using namespace fivedays;
using platform::GameObject;
using platform::World;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void runFor(World& world, float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a float quotient just under a whole number does
    // not lose one: 0.2 s is 12 frames.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.frame(kFrame);
}

// Builds an inactive object so that fields can be set before the component wakes.
template <class T>
T& addAsleep(World& world, GameObject*& object, const char* name) {
    // The caller's pointer is set here as well, because the caller needs the object later to
    // activate it.
    object = &world.createObject(name);
    object->setActive(false);
    return object->addComponent<T>();
}

}  // namespace

TEST(TimerComponents, destroy_objects_destroys_its_object_after_its_timer) {
    World world;
    GameObject* obj = nullptr;
    addAsleep<destroyObjects>(world, obj, "smoke").timer = 1.5f;
    // The handle turns false once the object is destroyed, which a raw pointer could not show.
    platform::Handle<GameObject> handle = obj;
    obj->setActive(true);
    runFor(world, 1.4f);
    EXPECT_TRUE(handle);
    runFor(world, 0.2f);
    EXPECT_FALSE(handle);
}

// Runs the same test for both components, so each must offer a public time field that counts in
// seconds.
template <class T>
class SwitchOffTimer : public ::testing::Test {};
using SwitchOffTimers = ::testing::Types<disableScript, disablescript3>;
TYPED_TEST_SUITE(SwitchOffTimer, SwitchOffTimers);

TYPED_TEST(SwitchOffTimer, each_activation_counts_its_time_afresh) {
    World world;
    GameObject* obj = nullptr;
    addAsleep<TypeParam>(world, obj, "flash").time = 1;
    obj->setActive(true);
    runFor(world, 0.9f);
    EXPECT_TRUE(obj->activeSelf());
    runFor(world, 0.2f);
    EXPECT_FALSE(obj->activeSelf());

    // Switched off early by someone else: the old count dies with the activation.
    obj->setActive(true);
    // The two stretches of 0.6 s add up to 1.2 s, past the limit of 1, so a count kept across the
    // switch-off would hide the object too early. Counted afresh it is still on at 0.6 s and off
    // at 1.1 s.
    runFor(world, 0.6f);
    obj->setActive(false);
    obj->setActive(true);
    runFor(world, 0.6f);
    EXPECT_TRUE(obj->activeSelf());
    runFor(world, 0.5f);
    EXPECT_FALSE(obj->activeSelf());
}

TEST(TimerComponents, disable_script2_switches_off_after_ten_seconds_of_activity) {
    World world;
    GameObject* obj = nullptr;
    auto& timer = addAsleep<disableScript2>(world, obj, "hint");
    obj->setActive(true);
    runFor(world, 6);
    obj->setActive(false);
    obj->setActive(true);
    // No frame has run since the reactivation, so the activation itself must clear the 6 s already
    // counted.
    EXPECT_EQ(timer.time, 0);
    runFor(world, 9.9f);
    EXPECT_TRUE(obj->activeSelf());
    runFor(world, 0.2f);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_GE(timer.time, 10);
}

TEST(TimerComponents, clock_sound_tags_the_clock_then_switches_itself_off) {
    World world;
    GameObject& clock = world.createObject("Klocka");
    GameObject* ring = nullptr;
    addAsleep<disableClockSound>(world, ring, "ringing").clock = &clock;
    ring->setActive(true);
    runFor(world, 1.9f);
    EXPECT_EQ(clock.tag(), "Untagged");
    runFor(world, 0.2f);
    EXPECT_EQ(clock.tag(), "backyardclock");
    EXPECT_FALSE(ring->activeSelf());
}

TEST(TimerComponents, gas_display_shows_the_cylinder_while_loaded_and_the_glow_while_a_shot_is_left) {
    World world;
    // The display is never handed this component; it has to find the gun by itself.
    auto& gun = world.createObject("GameController").addComponent<plasmaGunChecker>();
    GameObject* model = nullptr;
    auto& display = addAsleep<checkIfLoaded>(world, model, "plasmaGun");
    GameObject& cylinder = world.createObject("cylinder");
    GameObject& glow = world.createObject("glow");
    display.gasCylinder = &cylinder;
    display.gasGlow = &glow;
    model->setActive(true);

    // The glow needs a loaded gun and at least one whole shot: 1 lights it, 0.9 does not, and 3
    // shots in an unloaded gun show nothing.
    struct Case {
        bool loaded;
        float shots;
        bool cylinderShown, glowShown;
    } cases[] = {{true, 2.25f, true, true}, {true, 1, true, true}, {true, 0.9f, true, false}, {false, 3, false, false}};
    for (const auto& c : cases) {
        gun.plasmaGunLoaded = c.loaded;
        gun.howManyShot = c.shots;
        world.frame(kFrame);
        EXPECT_EQ(cylinder.activeSelf(), c.cylinderShown) << c.loaded << " " << c.shots;
        EXPECT_EQ(glow.activeSelf(), c.glowShown) << c.loaded << " " << c.shots;
    }
}
