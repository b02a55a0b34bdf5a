/*
 * Checks, in a small world built by hand, that a trigger volume switches on two sleeping enemies
 * when an object tagged Player enters it and then deactivates itself. The same walk with another
 * tag must leave everything as it was.
 */
#include <gtest/gtest.h>

#include "daycycle/firstdaytrigger.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/world.hpp"

using namespace fivedays;
using platform::GameObject;

namespace {

// The world is declared first and owns all the objects; the pointers only refer into it and are
// valid as long as the doorway lives.
struct Doorway {
    platform::World world;
    EnemyAIKrolla* krolla = nullptr;
    EnemyAIGrandpa* granpa = nullptr;
    GameObject* volume = nullptr;
    GameObject* walker = nullptr;

    explicit Doorway(const char* walkerTag) {
        krolla = &world.createObject("KrollaParent").addComponent<EnemyAIKrolla>();
        granpa = &world.createObject("GranpaParent").addComponent<EnemyAIGrandpa>();
        // Both start disabled, so that finding them enabled later can only come from the trigger.
        krolla->setEnabled(false);
        granpa->setEnabled(false);
        volume = &world.createObject("FirstDayTrigger");
        volume->addComponent<platform::physics::BoxCollider>().setIsTrigger(true);
        auto& trigger = volume->addComponent<firstDayTrigger>();
        trigger.krolla = &krolla->gameObject();
        trigger.granpa = &granpa->gameObject();
        walker = &world.createObject("walker");
        walker->setTag(walkerTag);
        // Starts well outside the volume, so that walkIn() produces a real entry.
        walker->transform().setPosition({0, 0, -10});
        walker->addComponent<platform::physics::CharacterController>();
    }
    void walkIn() {
        walker->transform().setPosition({0, 0, 0});
        // Five short frames, 0.1 s in all, give the physics time to notice the overlap and report
        // it.
        for (int i = 0; i < 5; ++i) world.frame(0.02f);
    }
};

}  // namespace

TEST(FirstDayTrigger, the_player_stepping_in_wakes_both_enemies_and_the_volume_goes_away) {
    Doorway door("Player");
    door.world.frame(0.02f);
    EXPECT_FALSE(door.krolla->enabled());
    door.walkIn();
    EXPECT_TRUE(door.krolla->enabled());
    EXPECT_TRUE(door.granpa->enabled());
    EXPECT_EQ(door.krolla->timer, 20);
    EXPECT_EQ(door.granpa->timer, 20);
    EXPECT_FALSE(door.volume->activeSelf());
}

TEST(FirstDayTrigger, anything_else_passing_through_is_ignored) {
    Doorway door("krolla");
    door.walkIn();
    EXPECT_FALSE(door.krolla->enabled());
    EXPECT_FALSE(door.granpa->enabled());
    EXPECT_TRUE(door.volume->activeSelf());
}
