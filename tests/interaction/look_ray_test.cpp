// The look ray shared by the action buttons: reach, ignored layers, and when it is not cast.
#include "interaction/look_ray.hpp"

#include "player/fpscontrollernew.hpp"
#include "tests/platform/physics/fixture.hpp"

namespace {

using namespace fixtures;

// The eye stays at the origin and looks along +z unless a test turns it.
class LookRay : public PhysicsTest {
protected:
    GameObject& eye = world.createObject("SeeRay");

    // The extra 0.5 is half the box, so distance is measured to its near face. Returns the name of
    // the thing hit, or "-" for no hit. The name is copied before the box is destroyed, and the
    // frame afterwards clears it away for the next case.
    std::string seen(float distance, int layer, physics::LayerMask ignored) {
        GameObject& thing = box("thing", Vec3(0, 0, distance + 0.5f), Vec3(1));
        thing.setLayer(layer);
        auto hit = fivedays::look::cast(eye, fivedays::look::testedLayers(ignored));
        const std::string seenName = hit ? hit->gameObject->name() : "-";
        world.destroy(thing);
        world.frame(0.02f);
        return seenName;
    }
};

TEST_F(LookRay, sees_what_is_within_reach_on_a_layer_it_does_not_ignore) {
    // One bit per layer, so the mask is 4 + 256 = 260. Layer 4 has bit 16, which is not in it, and
    // is seen; a layer number mistaken for a mask would fail here. The cases at 4.4 and 4.6
    // bracket the reach.
    const physics::LayerMask ignoreTwoAndEight = (1u << 2) | (1u << 8);
    struct Case {
        float distance;
        int layer;
        const char* expected;
    } cases[] = {
        {1, 0, "thing"}, {4.4f, 0, "thing"}, {4.6f, 0, "-"}, {1, 8, "-"}, {1, 2, "-"}, {1, 4, "thing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seen(c.distance, c.layer, ignoreTwoAndEight), c.expected)
            << "at " << c.distance << " on layer " << c.layer;
}

TEST_F(LookRay, follows_the_eye_and_is_not_cast_while_the_player_is_taken_or_caught) {
    box("left", Vec3(-2, 0, 0), Vec3(1));
    // A yaw of -90 turns the view from +z to -x, where the box stands.
    eye.transform().setEulerAngles(Vec3(0, -90, 0));
    auto hit = fivedays::look::cast(eye, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "left");

    fivedays::FPSControllerNEW player;
    EXPECT_FALSE(fivedays::look::blocked(false, player));
    EXPECT_TRUE(fivedays::look::blocked(true, player));
    player.playerCaught = true;
    EXPECT_TRUE(fivedays::look::blocked(false, player));
}

// Matching is case-sensitive and takes the whole string, and a tag is not compared with the name:
// a spawned copy called "Fuse(Clone)" would not match "Fuse".
TEST_F(LookRay, a_row_matches_an_exact_tag_or_an_exact_name) {
    GameObject& fuse = world.createObject("Fuse");
    fuse.setTag("gatefuse");
    EXPECT_TRUE(fivedays::look::tag("gatefuse")(fuse));
    EXPECT_FALSE(fivedays::look::tag("Gatefuse")(fuse));
    EXPECT_FALSE(fivedays::look::tag("Fuse")(fuse));
    EXPECT_TRUE(fivedays::look::name("Fuse")(fuse));
    EXPECT_FALSE(fivedays::look::name("Fuse(Clone)")(fuse));
}

}  // namespace
