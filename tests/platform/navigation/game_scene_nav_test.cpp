// The game scene's nav mesh: baked from the level's colliders, it joins every patrol point the
// enemies walk between.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "nav_fixture.hpp"

using namespace platform;
using namespace platform::nav;

namespace {

class GameSceneNav : public ::testing::Test {
protected:
    // One world serves both tests, so the scene is loaded once. The scoped variable lasts only
    // until this function returns, so the cache folder must be read from it while the world is
    // made or loaded.
    static void SetUpTestSuite() {
        cache_ = new fixtures::TemporaryFolder;
        fixtures::ScopedEnvironment env("FIVEDAYS_CACHE_DIR", cache_->path().string());
        World::Options o;
        o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
        world_ = new World(o);
        world_->loadSceneNow("Scene");
    }
    // The world goes first, so its cache folder exists for as long as it does.
    static void TearDownTestSuite() {
        delete world_;
        delete cache_;
    }

    // Plans a path between two points with a throw-away agent and says whether it gets there.
    static bool reachable(const Vec3& from, const Vec3& to) {
        GameObject& obj = world_->createObject("probe");
        obj.transform().setPosition(from);
        auto& agent = obj.addComponent<NavMeshAgent>();
        agent.setDestination(to);
        // The i == 0 test forces one frame even when nothing is pending; after that it waits at
        // most 29 more.
        for (int i = 0; i < 30 && (i == 0 || agent.pathPending()); ++i) world_->frame(1.0f / 60);
        // Having a path is not enough, as one may end short of the goal. The last corner must lie
        // within 0.1 of the destination on the ground and 0.5 in height.
        bool ok = agent.hasPath() && fixtures::flatDistance(agent.pathCorners().back(), agent.destination()) < 0.1f &&
                  std::abs(agent.pathCorners().back().y - agent.destination().y) < 0.5f;
        world_->destroy(obj);
        world_->frame(1.0f / 60);
        return ok;
    }

    static fixtures::TemporaryFolder* cache_;
    static World* world_;
};
fixtures::TemporaryFolder* GameSceneNav::cache_ = nullptr;
World* GameSceneNav::world_ = nullptr;

TEST_F(GameSceneNav, the_scene_has_a_nav_mesh_under_every_patrol_point) {
    auto& nav = world_->system<NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());
    // Only the first pair names its type, which fixes the element type for the braced ones after
    // it.
    for (const auto& [prefix, count] : {std::pair<std::string, int>{"krollaNav", 16}, {"granpaNav", 9}, {"Nav", 19}}) {
        for (int i = 1; i <= count; ++i) {
            GameObject* point = world_->find(prefix + std::to_string(i));
            ASSERT_TRUE(point) << prefix << i;
            EXPECT_TRUE(nav.samplePosition(point->transform().position(), 2.0f)) << prefix << i << " is off the mesh";
        }
    }
}

TEST_F(GameSceneNav, every_patrol_point_can_be_walked_to_from_the_first) {
    // Walking from point 1 to the others gives 15 and 8 paths instead of one for each pair.
    for (const auto& [prefix, count] : {std::pair<std::string, int>{"krollaNav", 16}, {"granpaNav", 9}}) {
        const Vec3 start = world_->find(prefix + "1")->transform().position();
        for (int i = 2; i <= count; ++i) {
            const Vec3 goal = world_->find(prefix + std::to_string(i))->transform().position();
            EXPECT_TRUE(reachable(start, goal)) << prefix << "1 to " << prefix << i;
        }
    }
}

}  // namespace
