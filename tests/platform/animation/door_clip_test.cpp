#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

// A house door as the level builds it: the clip player on the hinge, the panel's collider on a
// child. The clip swings the hinge a quarter turn, so +X (the panel) ends up along +Z.
TEST(DoorClip, the_open_clip_turns_the_door_and_its_collider_moves_with_it) {
    World world;
    GameObject& hinge = world.createObject("door1");
    GameObject& panel = world.createObject("Panel", &hinge.transform());
    panel.transform().setLocalPosition({0.5f, 1, 0});
    panel.addComponent<physics::BoxCollider>().setSize({1, 2, 0.1f});
    auto& clips = hinge.addComponent<anim::Animation>();
    clips.addClip(std::make_shared<const anim::AnimationClip>(
        anim::AnimationClip::fromJson(nlohmann::json::parse(R"({"name": "HouseDoorOpen", "length": 0.8,
            "tracks": [{"rotation": [[0, 0, 0, 0], [0.4, 0, -60, 0], [0.8, 0, -90, 0]]}]})"),
                                      "")));

    auto throughTheDoorway = [&] { return physics::raycast(world, {0.5f, 1, -2}, {0, 0, 1}, 5); };
    auto alongTheWall = [&] { return physics::raycast(world, {-2, 1, 0.5f}, {1, 0, 0}, 5); };
    world.frame(0.1f);
    ASSERT_TRUE(throughTheDoorway());
    EXPECT_EQ(throughTheDoorway()->gameObject, &panel);
    EXPECT_FALSE(alongTheWall());

    ASSERT_TRUE(clips.play("HouseDoorOpen"));
    for (int i = 0; i < 4; ++i) world.frame(0.1f);
    EXPECT_TRUE(clips.isPlaying("HouseDoorOpen"));  // half-way: 60 degrees
    for (int i = 0; i < 6; ++i) world.frame(0.1f);
    EXPECT_FALSE(clips.isPlaying("HouseDoorOpen"));

    EXPECT_FALSE(throughTheDoorway());
    auto hit = alongTheWall();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &panel);
    EXPECT_NEAR(hit->point.x, -0.05f, 1e-3);
}

}  // namespace
