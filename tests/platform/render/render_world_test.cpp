/*
 * Checks what gets drawn and with which settings: the renderers and cameras picked for a frame,
 * the environment a scene brings, the quality level, and the camera, line and particle components
 * themselves. The tests build a world, add components to its objects and read the outcome back
 * through the world's render system or the component. Switching things on and off shows at once,
 * while destroying an object or asking for a scene with loadScene is followed by one frame before
 * the result is read. Time moves only through those explicit frames of 1/60 second, which keeps
 * the particle tests repeatable.
 */
#include "platform/render/render_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "asset_folder.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/environment.hpp"
#include "platform/render/light.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"

using namespace platform;
using namespace platform::render;

namespace {

bool contains(const std::vector<Renderer*>& list, const Renderer* r) {
    // Compares addresses only and reads nothing through them, so it also works for a renderer that
    // has been destroyed.
    return std::find(list.begin(), list.end(), r) != list.end();
}

TEST(RenderWorld, draws_only_enabled_renderers_on_active_objects) {
    World world;
    auto& rw = world.system<RenderWorld>();
    GameObject& room = world.createObject("room");
    GameObject& chair = world.createObject("chair", &room.transform());
    auto& r = chair.addComponent<MeshRenderer>();
    EXPECT_TRUE(contains(rw.renderers(), &r));
    r.setEnabled(false);
    EXPECT_FALSE(contains(rw.renderers(), &r));
    r.setEnabled(true);
    // The renderer and its own object stay enabled here; only the parent changes, so the answer
    // has to take the whole chain of parents into account.
    room.setActive(false);
    EXPECT_FALSE(contains(rw.renderers(), &r)) << "a parent switched off hides the child";
    room.setActive(true);
    EXPECT_TRUE(contains(rw.renderers(), &r));
    world.destroy(chair);
    // Runs the frame in which the destruction is carried out. From here on r may serve only as an
    // address to look for.
    world.frame(1.0f / 60);
    EXPECT_FALSE(contains(rw.renderers(), &r));
}

TEST(RenderWorld, cameras_draw_in_ascending_depth_and_disabled_ones_not_at_all) {
    World world;
    // The cameras are created with depths 5, -1 and 0, so a list in order of creation would fail.
    // The disabled one lies between the other two and would show up as a third entry.
    auto& top = world.createObject("ui cam").addComponent<Camera>();
    top.depth = 5;
    auto& main = world.createObject("Main Camera").addComponent<Camera>();
    main.depth = -1;
    auto& bed = world.createObject("BedCam1").addComponent<Camera>();
    bed.depth = 0;
    bed.setEnabled(false);
    auto order = world.system<RenderWorld>().camerasInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &main);
    EXPECT_EQ(order[1], &top);
}

TEST(RenderWorld, a_camera_that_clears_the_whole_screen_hides_the_pictures_drawn_before_it) {
    // Clear flags of the cameras from lowest depth up, and the depths of those seen.
    const struct {
        std::vector<ClearFlags> flags;
        // The topmost camera that clears to Skybox or SolidColor starts the list. In the second
        // case depth 1 paints over depth 0, and depth 2 clears only the depth buffer, so 1 and 2
        // remain. With no such camera, as in the fourth case, all are seen.
        std::vector<float> seen;
    } cases[] = {
        {{ClearFlags::Skybox, ClearFlags::Skybox, ClearFlags::Skybox}, {2}},  // the intro: the top one only
        {{ClearFlags::Skybox, ClearFlags::SolidColor, ClearFlags::Depth}, {1, 2}},
        {{ClearFlags::Skybox, ClearFlags::Depth, ClearFlags::Nothing}, {0, 1, 2}},
        {{ClearFlags::Depth, ClearFlags::Nothing}, {0, 1}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so that cameras of the case before do not take part.
        World world;
        for (size_t i = 0; i < c.flags.size(); ++i) {
            auto& cam = world.createObject("cam").addComponent<Camera>();
            // The depth equals the index in flags, which lets the expected list name cameras by
            // their position.
            cam.depth = static_cast<float>(i);
            cam.clearFlags = c.flags[i];
        }
        std::vector<float> seen;
        for (const Camera* cam : world.system<RenderWorld>().camerasSeen()) seen.push_back(cam->depth);
        EXPECT_EQ(seen, c.seen) << "with " << c.flags.size() << " cameras";
    }
}

TEST(Camera, projects_a_point_ahead_into_the_middle_of_the_view) {
    World world;
    auto& cam = world.createObject("cam").addComponent<Camera>();
    cam.transform().setPosition({0, 1, -10});
    // An unrotated camera looks down +Z. The point lies straight ahead, so x and y are 0.5, the
    // middle of a view that runs from 0 to 1, and z is the distance of 10 units.
    Vec3 centre = cam.worldToViewportPoint({0, 1, 0}, 16.0f / 9);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // +X is to the right and +Y up on screen.
    EXPECT_GT(cam.worldToViewportPoint({1, 1, 0}, 1).x, 0.5f);
    EXPECT_GT(cam.worldToViewportPoint({0, 2, 0}, 1).y, 0.5f);
    cam.transform().setLocalEulerAngles({0, 90, 0});  // now looking down +X
    // The camera still stands at (0, 1, -10), so after the turn this point is 5 units straight
    // ahead.
    EXPECT_NEAR(cam.worldToViewportPoint({5, 1, -10}, 1).x, 0.5f, 1e-5f);
    EXPECT_GT(cam.worldToViewportPoint({5, 1, -11}, 1).x, 0.5f) << "-Z is to the right when looking down +X";
}

TEST(RenderWorld, the_scene_sets_the_environment_and_a_new_scene_starts_from_defaults) {
    fixtures::AssetFolder assets;
    // The index names the scenes, and each has a file of the same name beside it.
    assets.write("scenes/index.json", R"({ "scenes": ["Foggy", "Clear"] })");
    assets.write("scenes/Foggy.json", R"({ "objects": [ { "name": "Lighting", "components": [
        { "type": "RenderSettings", "fog": true, "fogEndDistance": 40, "fogColor": [0.1, 0.1, 0.1],
          "ambientLight": [0.05, 0.05, 0.08] },
        { "type": "Light", "lightType": "Point" } ] } ] })");
    assets.write("scenes/Clear.json", R"({ "objects": [] })");
    World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Foggy");
    // Held by reference on purpose: the subtraction below has to reach the render system's own
    // settings, giving 40 - 9 = 31 when they are asked for again.
    auto& env = world.system<RenderWorld>().environment();
    EXPECT_TRUE(env.fog);
    EXPECT_FLOAT_EQ(env.fogEndDistance, 40);
    env.fogEndDistance -= 9;  // the end cut-scene closes the fog in
    EXPECT_FLOAT_EQ(world.system<RenderWorld>().environment().fogEndDistance, 31);
    world.loadScene("Clear");
    // loadScene only asks for the change; the frame carries it out, unlike loadSceneNow above.
    world.frame(1.0f / 60);
    EXPECT_FALSE(world.system<RenderWorld>().environment().fog);
}

TEST(RenderWorld, quality_levels_are_low_and_high_only) {
    World world;
    auto& rw = world.system<RenderWorld>();
    EXPECT_EQ(rw.qualityLevel(), 1);
    // Values outside 0 to 1 are clamped to the nearer end: 5 becomes 1 and -2 becomes 0. Only the
    // first element spells out std::pair, because the type of the list is deduced from it.
    for (auto [asked, got] : {std::pair{0, 0}, {1, 1}, {5, 1}, {-2, 0}}) {
        rw.setQualityLevel(asked);
        EXPECT_EQ(rw.qualityLevel(), got) << asked;
    }
}

TEST(LineRenderer, positions_are_written_by_index_within_the_count) {
    World world;
    GameObject& emitter = world.createObject("laser");
    emitter.transform().setPosition({0, 1, 0});
    auto& line = emitter.addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(0, {0, 1, 0});
    line.setPosition(1, {0, 1, 50});
    // With a count of 2 the valid indices are 0 and 1. Writing index 2 is ignored and does not
    // lengthen the line.
    line.setPosition(2, {9, 9, 9});
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), Vec3(0, 1, 50));
    // Stored positions now count as relative to the object, so worldPositions adds its position:
    // (0, 1, 50) + (0, 1, 0) = (0, 2, 50).
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[1], Vec3(0, 2, 50));
}

class Particles : public ::testing::Test {
protected:
    ParticleSystem& effect(bool looping) {
        GameObject& o = world.createObject("Explosion");
        // Switched off before the component is added, so the settings below are in place when a
        // test activates the object and the effect starts.
        o.setActive(false);
        auto& p = o.addComponent<ParticleSystem>();
        p.duration = 1;
        p.looping = looping;
        p.startLifetime = {0.5f, 2};
        p.rateOverTime = 20;
        p.burstCount = 30;
        return p;
    }
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame: 0.6 seconds is 36 frames even if
        // the product falls slightly below 36.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.frame(1.0f / 60);
    }
    World world;
};

TEST_F(Particles, an_effect_plays_when_activated_and_runs_out_after_duration_and_lifetime) {
    ParticleSystem& p = effect(false);
    EXPECT_FLOAT_EQ(p.duration, 1);
    EXPECT_FLOAT_EQ(p.maxStartLifetime(), 2);
    EXPECT_FALSE(p.isPlaying());
    p.gameObject().setActive(true);
    EXPECT_TRUE(p.isPlaying());
    // No frame has run yet, so these are the burst's 30 particles alone; the steady rate needs
    // time to pass.
    EXPECT_EQ(p.particles().size(), 30u);
    // The runs add up to 0.5, 1.1 and 3.1 seconds: within the duration of 1, past it while
    // particles may still live, and past 1 + 2 = 3, when the last possible particle has ended.
    run(0.5f);
    EXPECT_TRUE(p.isPlaying());
    run(0.6f);
    EXPECT_FALSE(p.isPlaying()) << "a one-shot effect stops emitting at its duration";
    EXPECT_TRUE(p.isAlive());
    run(2.0f);
    EXPECT_FALSE(p.isAlive()) << "duration plus the largest start lifetime is enough for everything to end";
    for (const auto& particle : p.particles()) EXPECT_LE(particle.age, particle.lifetime);
}

TEST_F(Particles, looping_effects_go_on_and_deactivation_clears_them) {
    ParticleSystem& p = effect(true);
    p.gameObject().setActive(true);
    run(3);
    EXPECT_TRUE(p.isPlaying());
    // After three durations the rate alone, 20 a second with lifetimes of at least 0.5 seconds,
    // keeps about 10 particles alive, and bursts come on top.
    EXPECT_GT(p.particles().size(), 10u);
    p.gameObject().setActive(false);
    EXPECT_FALSE(p.isAlive());
}

TEST_F(Particles, the_same_seed_gives_the_same_particles) {
    ParticleSystem& a = effect(false);
    ParticleSystem& b = effect(false);
    a.gameObject().setActive(true);
    b.gameObject().setActive(true);
    run(0.3f);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    // The positions are compared exactly, without a tolerance, since equal seeds, settings and
    // frames must give identical results.
    for (size_t i = 0; i < a.particles().size(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

}  // namespace
