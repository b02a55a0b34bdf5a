// The furniture of the level really moves: its clips swing the doors and slide the drawers, and
// the colliders go with them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/animation/animation.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

// Only the asset root is set; the other options keep their defaults.
World::Options sceneOptions() {
    World::Options o;
    o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    return o;
}

void run(World& world, float seconds) {
    // The cast cuts off a part of a frame: 0.6 s gives 36 frames and 0.5 s gives 30.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.frame(1 / 60.0f);
}

// Each test loads the scene into a world of its own, so a door left open by one cannot disturb
// another. leaf() finds the moving part, play() starts its clip, run() lets it finish, and the
// test then measures the transform.
class LevelFurniture : public ::testing::Test {
protected:
    void SetUp() override { world_.loadSceneNow("Scene"); }
    // Looks up a root by name and then its child. Both must exist in the scene; EXPECT names the
    // missing one, as ASSERT works only in functions that return void.
    Transform& leaf(const std::string& root, const std::string& child) {
        GameObject* r = world_.find(root);
        EXPECT_NE(r, nullptr) << root;
        Transform* t = r->transform().find(child);
        EXPECT_NE(t, nullptr) << root << "/" << child;
        return *t;
    }
    // False when the part has no Animation or the clip does not start, so a missing clip fails at
    // the call and not later as a wrong angle.
    bool play(Transform& t, const std::string& clip) {
        auto* player = t.gameObject().getComponent<anim::Animation>();
        return player && player->play(clip);
    }
    World world_{sceneOptions()};
};

}  // namespace

TEST_F(LevelFurniture, a_house_door_swings_open_and_shut_and_its_collider_follows) {
    Transform& door = leaf("door1", "Door");  // the front door, in the wall at z = -18
    const Vec3 outside(1.0f, 2.0f, -20.0f);
    // True only if the first thing hit is this very leaf. The ray runs from z = -20 to -16 and so
    // crosses the wall at -18.
    auto blocked = [&] {
        auto hit = physics::raycast(world_, outside, Vec3(0, 0, 1), 4.0f);
        return hit && hit->gameObject == &door.gameObject();
    };
    EXPECT_TRUE(blocked());
    ASSERT_TRUE(play(door, "HouseDoorOpen"));
    run(world_, 0.6f);
    // Angles read from 0 to 360, so 265 is a swing of 95 degrees in the negative direction.
    EXPECT_NEAR(door.localEulerAngles().y, 265.0f, 1.0f);
    EXPECT_FALSE(blocked()) << "the open door still stands in its doorway";
    ASSERT_TRUE(play(door, "HouseDoorClose"));
    run(world_, 0.6f);
    // A shut door may read just above 0 or just below 360. Adding 1 before the wrap brings both
    // close to 1: 359.5 becomes 0.5 and 0.3 becomes 1.3.
    EXPECT_NEAR(std::fmod(door.localEulerAngles().y + 1.0f, 360.0f), 1.0f, 1.0f);
    EXPECT_TRUE(blocked());
}

TEST_F(LevelFurniture, drawers_slide_out_and_back_in_with_their_own_clips) {
    struct Drawer {
        const char* name;
        const char* out;
        const char* in;
    };
    for (const Drawer& d : {Drawer{"loda1", "litenLodaUt", "litenLodaIn"}, Drawer{"loda4", "lodaHallOut", "lodaHallIn"},
                            Drawer{"loda6", "lodaUt", "lodaIn"}, Drawer{"loda12", "lodaOldOut", "lodaOldIn"}}) {
        Transform& drawer = leaf(d.name, "Drawer");
        // A copy of the shut position in world space. Comparing distances makes the test
        // independent of the way a drawer faces.
        Vec3 closed = drawer.position();
        ASSERT_TRUE(play(drawer, d.out)) << d.name;
        run(world_, 0.6f);
        EXPECT_NEAR(glm::distance(drawer.position(), closed), 1.1f, 0.05f) << d.name;
        ASSERT_TRUE(play(drawer, d.in)) << d.name;
        run(world_, 0.6f);
        EXPECT_NEAR(glm::distance(drawer.position(), closed), 0.0f, 0.05f) << d.name;
    }
}

// 260 and 100 are the same swing of 100 degrees to opposite sides, as closetDoor11 turns the other
// way.
TEST_F(LevelFurniture, cupboard_and_wardrobe_doors_swing_on_their_hinges) {
    struct Hinged {
        const char* name;
        const char* open;
        float openYaw;
    };
    for (const Hinged& h : {Hinged{"closetDoor1", "luckaLopen", 260}, Hinged{"closetDoor11", "luckaRopen", 100},
                            Hinged{"garderob1", "openGardedoor", 260}}) {
        Transform& door = leaf(h.name, "Door");
        ASSERT_TRUE(play(door, h.open)) << h.name;
        run(world_, 0.6f);
        EXPECT_NEAR(door.localEulerAngles().y, h.openYaw, 1.0f) << h.name;
    }
}

TEST_F(LevelFurniture, the_train_door_pairs_slide_apart_and_close_again) {
    for (const auto& [pair, open, close] : {std::tuple{"trainDoorPair1", "TrainPairOpen", "TrainPairClose"},
                                            std::tuple{"trainDoorPair2", "TrainPairOpen2", "TrainPairClose2"}}) {
        GameObject* pairObject = world_.find(pair);
        ASSERT_NE(pairObject, nullptr) << pair;
        Transform& doors = pairObject->transform();
        // The clips sit on the pair and move both children, so the order of the children decides
        // which is left: the first at negative x, the last at positive x. Each slides 1.9
        // outwards, the left from -1.0 to -2.9.
        Transform* left = doors.children().front();
        Transform* right = doors.children().back();
        ASSERT_TRUE(play(doors, open)) << pair;
        run(world_, 0.5f);
        EXPECT_NEAR(left->localPosition().x, -2.9f, 0.05f) << pair;
        EXPECT_NEAR(right->localPosition().x, 2.9f, 0.05f) << pair;
        ASSERT_TRUE(play(doors, close)) << pair;
        run(world_, 0.5f);
        EXPECT_NEAR(left->localPosition().x, -1.0f, 0.05f) << pair;
    }
}
