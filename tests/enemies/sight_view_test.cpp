// The sight view: what it draws for each eye and each live hear marker, and how it is switched on
// (--sight-view at start, F5 in the window).
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "enemies/sightview.hpp"
#include "platform/app/options.hpp"
#include "platform/app/window_input.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {

// Checks the debug drawing of enemy sight in a small world built by hand, then the switches that
// turn it on. The first test gives one eye three targets, runs a frame and counts the returned
// lines by colour. It goes on to add markers and stun the enemy, counting again after each change.
// The second test follows the view's name from the command line option to the F5 toggle.
TEST(SightView, draws_each_eyes_cone_its_three_lines_coloured_by_result_and_each_live_marker) {
    World world;
    GameObject& krolla = world.createObject("KrollaParent");
    krolla.addComponent<fivedays::EnemyAIKrolla>();
    GameObject& door = world.createObject("CellarDoor");
    GameObject& eyeObject = world.createObject("KrollaEyes");
    auto& eye = eyeObject.addComponent<fivedays::EnemyEye>();
    auto point = [&](const char* name, Vec3 at) {
        GameObject& p = world.createObject(name);
        p.transform().setPosition(at);
        p.addComponent<physics::SphereCollider>().radius = 0.2f;
        return &p.transform();
    };
    eye.myTransform = &eyeObject.transform();
    eye.target = point("Body", {0, 0, 10});
    eye.targetR = point("Right", {1, 0, 10});
    // Body and Right lie about 10 units off and count as seen, while this one, 40 units away,
    // gives the single out-of-range line.
    eye.targetL = point("Left", {-1, 0, 40});  // out of range
    eye.enemy = &krolla;
    eye.cellardoor = &door;
    // The eye needs a frame to look at its targets before its results can be drawn.
    world.frame(1.0f / 60);

    auto drawn = fivedays::sightview::lines(world);
    // This captures drawn by reference, so the same counter works on each new list assigned to it
    // below.
    auto count = [&](const Color& c) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const render::DebugLine& l) { return l.color == c; });
    };
    // Each arc has 16 segments and 2 sides, so two arcs make 36 lines.
    EXPECT_EQ(count(fivedays::sightview::kCone), 2 * (16 + 2)) << "two arcs with their sides";
    EXPECT_EQ(count(fivedays::sightview::kSeen), 2);
    EXPECT_EQ(count(fivedays::sightview::kOutOfRange), 1);
    EXPECT_EQ(count(fivedays::sightview::kMarker), 0);

    world.createObject("TempNavObjects(Clone)Old");
    world.createObject("KrollaGranpaHearObj(Clone)").setTag("noiseobject");
    drawn = fivedays::sightview::lines(world);
    // Three lines per marker, so two markers make 6. The name ending in Old still counts as a live
    // marker.
    EXPECT_EQ(count(fivedays::sightview::kMarker), 2 * 3);

    krolla.require<fivedays::EnemyAIKrolla>().getStunned = true;
    world.frame(1.0f / 60);
    drawn = fivedays::sightview::lines(world);
    EXPECT_EQ(count(fivedays::sightview::kSeen) + count(fivedays::sightview::kOutOfRange), 0)
        << "a stunned enemy's eye casts nothing";
}

TEST(SightView, is_switched_on_by_its_option_and_shown_and_hidden_with_F5) {
    const auto options = app::parseOptions({"--sight-view", "--nav-view"});
    // The sight view goes into the list by name, whereas the navigation view has a flag of its own
    // and must not appear in that list.
    EXPECT_EQ(options.debugViews, std::vector<std::string>{"sight"});
    EXPECT_TRUE(options.navigationView);
    EXPECT_NE(app::usage().find("--sight-view"), std::string::npos);
    EXPECT_THROW(app::parseOptions({"--smell-view"}), std::invalid_argument);

    World world;
    app::DesktopControls controls(world, {});
    EXPECT_FALSE(controls.debugViewShown("sight"));
    controls.keyDown("F5");
    // The key is released so that the next keyDown is a new press. The toggle acts on the press,
    // as the last check shows without a release.
    controls.keyUp("F5");
    EXPECT_TRUE(controls.debugViewShown("sight"));
    controls.keyDown("F5");
    EXPECT_FALSE(controls.debugViewShown("sight"));
}

}  // namespace
