// Lock picking on the start room's door and the prison cell, in the game scene.
#include <gtest/gtest.h>

#include <optional>

#include "interaction/lockpickbutton.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/prisondooropenclose.hpp"
#include "menu/camlampblink.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/daycycle/scene_fixture.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::GameObject;
using platform::Vec3;

namespace {

// The door and its lock are siblings under cellardoor1. The tests read the door's state from its
// tag, and take the lock as gone when its object is inactive.
const std::string kDoor = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
const std::string kLock = "Level/House/Cellar/Doors/cellardoor1/lockpickCollider1";
const std::string kControls = "PlayerControls/LockpickButton/LockpickButtonHolder";

// World, store and the component lookup come from GameScene. The helpers act through the player's
// own means: the bot turns the view and the UI system presses the button by name, so the picker
// reacts as it would in play.
class LockPicking : public fixtures::GameScene {
protected:
    // Built from the loaded world, so it cannot exist before load has run, and TearDown drops it
    // before the base fixture cleans up.
    std::unique_ptr<bots::PlayerBot> bot;

    // Day 1 without the intro, the lockpick found, the player before the start room's locked
    // door looking at its lock.
    void SetUp() override {
        // Has to be stored before load, so the scene finds it from its first frame.
        store.setInt("introOnOff", 1);
        load(3);
        runFor(17);
        bot = std::make_unique<bots::PlayerBot>(*world);
        bot->standAt(Vec3(-16.9f, -6, -8));
        picker().haveFoundLockpick = true;
        lookAtLock();
    }
    void TearDown() override {
        bot.reset();
        GameScene::TearDown();
    }

    LockpickDoor& picker() const { return component<LockpickDoor>("ItemFixtures/LockpickHolder"); }
    float fill() const { return at(kControls + "/LockpickBar").require<platform::ui::Image>().fillAmount; }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    // A failed ASSERT_TRUE in a helper leaves the helper, not the calling test, so later
    // expectations may fail as a consequence. The first failure reported is the one to read.
    void lookAtLock() { ASSERT_TRUE(bot->lookAt("lockpickCollider1", 0.5f)); }
    void lookAway() { ASSERT_TRUE(bot->lookAtPoint(bot->feet() + Vec3(3, 3.4f, 0))); }
    // Presses without releasing: the button stays down across frames until letGo.
    void hold() { ASSERT_TRUE(world->system<platform::ui::UiSystem>().pressByName("PickLockButton")); }
    void letGo() { world->system<platform::ui::UiSystem>().releaseByName("PickLockButton"); }
    // Puts the same door back into its locked state so that one test can pick it repeatedly. The
    // picker's skillCheck stays as it was, which lets the rate build up from lock to lock.
    void relock() {
        at(kDoor).setTag("innerdoorlocked");
        at(kLock).setActive(true);
        frames(2);
    }
    // Holds the button until the door unlocks; the seconds it took (none within the limit).
    std::optional<float> secondsToPick(float limit = 15) {
        hold();
        for (int n = 1; n <= static_cast<int>(limit / kFrame); ++n) {
            frames(1);
            if (at(kDoor).tag() == "innerdoorclosed") {
                letGo();
                return n * kFrame;
            }
        }
        letGo();
        return std::nullopt;
    }
};

TEST_F(LockPicking, the_hold_button_shows_only_while_a_lock_is_in_view_once_the_lockpick_is_found) {
    EXPECT_TRUE(shown(kControls + "/PickLockButton"));
    EXPECT_TRUE(at(kControls + "/PickLockButton").require<platform::ui::Image>().enabled());
    EXPECT_TRUE(shown(kControls + "/HoldToPickLockText")) << "the first time a lock is seen";
    // The lockpick image and the hold button take turns: the image is hidden while the lock is in
    // view and returns when the player looks away.
    EXPECT_FALSE(shown("ItemCanvas/LockpickImage"));
    lookAway();
    EXPECT_FALSE(shown(kControls + "/PickLockButton"));
    EXPECT_TRUE(shown("ItemCanvas/LockpickImage"));

    picker().haveFoundLockpick = false;
    // Cleared together with the lockpick, so nothing left from the first look can bring the button
    // back.
    picker().seeLock = false;
    lookAtLock();
    EXPECT_FALSE(shown(kControls + "/PickLockButton")) << "without the lockpick the lock is just a lock";
}

TEST_F(LockPicking, the_first_lock_takes_ten_seconds_and_each_further_lock_is_quicker_until_a_second) {
    // The time is one full bar divided by the rate, and a finished lock adds 0.05 to the rate. At
    // 0.15 the bar needs 1 / 0.15, about 6.67 seconds, and the next lock runs at 0.20.
    struct Case {
        float rateBefore;  // of the bar per second
        float seconds;
        float rateAfter;
    } cases[] = {
        {0.10f, 10.0f, 0.15f},     {0.15f, 1 / 0.15f, 0.20f}, {0.20f, 5.0f, 0.25f},
        {0.95f, 1 / 0.95f, 1.00f}, {1.00f, 1.0f, 1.00f},  // a full bar a second: no quicker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rateBefore);
        picker().skillCheck = c.rateBefore;
        relock();
        lookAtLock();
        const auto took = secondsToPick();
        ASSERT_TRUE(took);
        // The time is counted in whole frames, so the exact quotient can be missed by a frame or
        // so.
        EXPECT_NEAR(*took, c.seconds, 2 * kFrame);
        EXPECT_NEAR(picker().skillCheck, c.rateAfter, 1e-4f);
        EXPECT_FALSE(shown(kLock)) << "the lock is gone";
        EXPECT_FALSE(shown(kControls + "/PickLockButton"));
        EXPECT_FALSE(picker().lockpicking);
        EXPECT_FLOAT_EQ(fill(), 0);
    }
    // From 0.80 the rate goes 0.85, 0.90, 0.95, 1.00 in four locks, and the other four should
    // leave it there. Float sums may stop just short of 1 and earn one more step, hence a range
    // below 1 + kRateStep and not an exact value.
    picker().skillCheck = 0.8f;
    for (int lock = 0; lock < 8; ++lock) {
        relock();
        lookAtLock();
        ASSERT_TRUE(secondsToPick());
    }
    EXPECT_GE(picker().skillCheck, 1.0f);
    EXPECT_LT(picker().skillCheck, 1.0f + LockpickDoor::kRateStep) << "it stops growing past a bar a second";
}

TEST_F(LockPicking, a_picked_door_is_closed_and_the_open_button_opens_it) {
    // SetUp already left the player looking at the lock. Picking leads only to the closed state;
    // the opening is a separate press on another button.
    ASSERT_TRUE(secondsToPick());
    lookAway();
    ASSERT_TRUE(bot->lookAtPoint({-19.5f, -3.5f, -6}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    runFor(0.6f);
    EXPECT_EQ(at(kDoor).tag(), "innerdooropen");
}

TEST_F(LockPicking, letting_go_drains_the_bar_at_one_per_second_and_looking_away_empties_it_at_once) {
    hold();
    runFor(3);
    // Three seconds at the starting rate of 0.10 give 0.3. After letting go, 0.1 seconds take off
    // 0.1, and the remaining 0.2 is gone within the next 0.25 seconds.
    EXPECT_NEAR(fill(), 0.3f, 0.01f);
    letGo();
    runFor(0.1f);
    EXPECT_NEAR(fill(), 0.2f, 0.02f);
    runFor(0.25f);
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_EQ(at(kDoor).tag(), "innerdoorlocked");

    hold();
    runFor(3);
    ASSERT_GT(fill(), 0.25f);
    lookAway();
    EXPECT_FLOAT_EQ(fill(), 0);
    EXPECT_FALSE(picker().lockpicking);
    // The button has been held all along. Had filling resumed by itself, this second would have
    // put about 0.1 in the bar.
    lookAtLock();
    runFor(1);
    EXPECT_FLOAT_EQ(fill(), 0) << "back on the lock the finger has to press again";
    letGo();
}

// ---- the prison cell ----------------------------------------------------------------------------------

const std::string kCell = "Fixtures/Cellar/PrisonCell/";

TEST_F(LockPicking, the_prison_cell_door_falls_loose_only_once_both_pins_are_out) {
    auto& cell = component<prisonDoorOpenClose>(kCell + "PrisonDoor");
    cell.sprint1Bort = true;
    // Longer than the roughly two seconds between release and fall further down, so one pin does
    // not even start that delay.
    runFor(3);
    EXPECT_FALSE(cell.doorFree) << "one pin holds it";
    EXPECT_TRUE(world->find("PrisonDoor"));
    EXPECT_FALSE(at(kCell + "PrisonDoor/Galler").require<platform::physics::Collider>().enabled());

    cell.sprint2Bort = true;
    frames(1);
    EXPECT_TRUE(cell.doorFree);
    EXPECT_TRUE(at(kCell + "PrisonDoor/Galler").require<platform::physics::Collider>().enabled());
    EXPECT_FALSE(shown(kCell + "GallerColliders"));
    EXPECT_FALSE(shown(kCell + "CamSeeTrigger"));
    // Free but still kinematic: physics takes the door over about two seconds later.
    EXPECT_TRUE(at(kCell + "PrisonDoor").require<platform::physics::Rigidbody>().isKinematic);
    runFor(2.05f);
    EXPECT_FALSE(at(kCell + "PrisonDoor").require<platform::physics::Rigidbody>().isKinematic) << "it falls";
    EXPECT_TRUE(component<camLampBlink>(kCell + "Kameralampa").soundOff);
    // The door object is destroyed in this time, so cell must not be used after it.
    runFor(15);
    EXPECT_EQ(world->find("PrisonDoor"), nullptr);
}

TEST_F(LockPicking, the_closed_cell_locks_after_its_swing_and_its_pins_sparkle_half_a_minute_later) {
    GameObject& door = at(kCell + "PrisonDoor");
    auto& cell = door.require<prisonDoorOpenClose>();
    EXPECT_TRUE(cell.DoorOpen) << "the cell starts open";
    // Starting the clip is enough to close the cell: the door script follows with its flag and
    // tag, passing through Untagged during the swing before it locks.
    door.require<platform::anim::Animation>().play("prisondoorClose");
    frames(1);
    EXPECT_FALSE(cell.DoorOpen);
    EXPECT_EQ(door.tag(), "Untagged");
    runFor(1.05f);
    EXPECT_EQ(door.tag(), "prisondoorlocked");
    EXPECT_EQ(at(kCell + "Sprint1").tag(), "sprint1");
    EXPECT_EQ(at(kCell + "Sprint2").tag(), "sprint2");
    EXPECT_TRUE(shown(kCell + "PrisonDoorTrigger"));
    // Just over a second of swing plus 29.5 seconds is about 30.6 since the clip began, still too
    // early. The next 0.6 seconds pass the half minute counted from the locking.
    runFor(29.5f);
    EXPECT_FALSE(shown(kCell + "Sparkle1"));
    runFor(0.6f);
    EXPECT_TRUE(shown(kCell + "Sparkle1"));
    EXPECT_TRUE(shown(kCell + "Sparkle2"));
}

}  // namespace
