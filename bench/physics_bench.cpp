// Costs of the physics layer: ray casts through it against Bullet's own, one fixed step of the
// game scene's house with the player walking in it, and one player move among static boxes.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>

#include "bench/allocation_count.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"

using namespace platform;
namespace physics = platform::physics;

namespace {

// 1,000 boxes of 0.3 to 2 units scattered over a 60 × 60 area, three storeys high, leaving the
// middle (where the player move's wall is) clear.
std::vector<GameObject*> staticBoxes(World& world, int count) {
    std::vector<GameObject*> made;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-30, 30), level(0, 9), size(0.3f, 2);
    for (int i = 0; i < count;) {
        Vec3 at(place(rng), level(rng), place(rng));
        if (std::abs(at.x) < 12 && std::abs(at.z) < 12) continue;
        ++i;
        GameObject& o = world.createObject("static");
        o.transform().setPosition(at);
        o.addComponent<physics::BoxCollider>().size = Vec3(size(rng), size(rng), size(rng));
        made.push_back(&o);
    }
    return made;
}

// Ray origins and directions spread over the same area, each 4.5 units long.
struct Rays {
    std::vector<Vec3> origins, directions;
    explicit Rays(int n) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> place(-30, 30), level(0, 9), unit(-1, 1);
        for (int i = 0; i < n; ++i) {
            origins.emplace_back(place(rng), level(rng), place(rng));
            directions.push_back(glm::normalize(Vec3(unit(rng), unit(rng) * 0.3f, unit(rng)) + Vec3(1e-3f)));
        }
    }
};

constexpr float kRayLength = 4.5f;

void BM_RaycastThroughTheLayer(benchmark::State& state) {
    World world;
    staticBoxes(world, 1000);
    auto& phys = world.system<physics::PhysicsWorld>();
    phys.syncTransforms();
    Rays rays(1024);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = phys.raycast(rays.origins[i], rays.directions[i], kRayLength);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
        i = (i + 1) & 1023;
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastThroughTheLayer);

// The same boxes in a bare Bullet collision world of the benchmark's own, and the same rays as
// plain rayTest calls with a nearest-hit callback: the floor for the layer's ray cast.
struct RawBulletBoxes {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;

    explicit RawBulletBoxes(const std::vector<GameObject*>& objects) {
        for (GameObject* o : objects) {
            const Vec3 half = o->require<physics::BoxCollider>().size * 0.5f;
            const Vec3 at = o->transform().position();
            auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            auto& box = boxes.emplace_back(std::make_unique<btCollisionObject>());
            box->setCollisionShape(shape.get());
            box->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            world.addCollisionObject(box.get());
        }
        world.updateAabbs();
    }
    ~RawBulletBoxes() {
        for (auto& b : boxes) world.removeCollisionObject(b.get());
    }
};

void BM_RaycastRawBullet(benchmark::State& state) {
    World scene;
    RawBulletBoxes bullet(staticBoxes(scene, 1000));
    if (bullet.boxes.size() != 1000) state.SkipWithError("the raw world must hold the same 1,000 boxes");
    Rays rays(1024);
    size_t i = 0, hits = 0;
    auto bt = [](const Vec3& v) { return btVector3(v.x, v.y, v.z); };
    for (auto _ : state) {
        btVector3 from = bt(rays.origins[i]);
        btVector3 to = bt(rays.origins[i] + rays.directions[i] * kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        i = (i + 1) & 1023;
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

// The game scene's house: the level's own colliders and bodies (walls, floors, stairs, doors,
// furniture, loose props) with the player's mover walking a circle in the start room. One
// iteration is one fixed step: the mover's move (as the player controller makes it in
// fixedUpdate) and the physics step; the game's components do not run.
void houseStep(benchmark::State& state, bool keepBodiesAwake) {
    MemorySettings store;
    store.setInt("introOnOff", 1);  // the first day hands the player over after about 17 s
    World world({FIVEDAYS_DEFAULT_ASSETS, &store, 1});
    world.loadSceneNow("Scene");
    for (int i = 0; i < 60 * 18; ++i) world.frame(1 / 60.0f);
    GameObject* player = world.find("Player");
    auto* cc = player ? player->getComponent<physics::CharacterController>() : nullptr;
    if (!cc || !cc->enabled()) {
        state.SkipWithError("the game scene's player should stand in the start room");
        return;
    }
    std::vector<physics::Rigidbody*> bodies;
    std::vector<Transform*> open;
    for (GameObject* r : world.roots()) open.push_back(&r->transform());
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (auto* b = t->gameObject().getComponent<physics::Rigidbody>(); b && !b->isKinematic) bodies.push_back(b);
        for (Transform* c : t->children()) open.push_back(c);
    }
    auto& phys = world.system<physics::PhysicsWorld>();
    const Vec3 from = player->transform().position();
    float angle = 0, walked = 0;
    size_t stepAllocations = 0;
    for (auto _ : state) {
        angle += 0.02f;
        const Vec3 before = player->transform().position();
        cc->move(Vec3(-std::sin(angle), 0, std::cos(angle)) * 2.0f * 0.02f + Vec3(0, -0.196f, 0));
        walked += glm::length(Vec3(1, 0, 1) * (player->transform().position() - before));
        if (keepBodiesAwake)
            for (auto* b : bodies) b->wakeUp();
        const size_t beforeStep = bench::allocationsSoFar();
        phys.fixedStep(world, 0.02f);
        stepAllocations += bench::allocationsSoFar() - beforeStep;
    }
    // Walking 2 units a second, the player covers 0.04 a step unless the room stops him.
    if (walked < 0.02f * static_cast<float>(state.iterations())) state.SkipWithError("the player did not walk");
    if (glm::length(player->transform().position() - from) > 10) state.SkipWithError("the player left the start room");
    // Syncing, stepping and sending the callbacks of touching pairs keep their room between steps.
    if (stepAllocations > 0) state.SkipWithError("a steady physics step should allocate nothing");
    state.counters["allocations_per_step"] =
        static_cast<double>(stepAllocations) / static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(phys.colliderCount());
    state.counters["dynamic_bodies"] = static_cast<double>(bodies.size());
}

void BM_HouseStep(benchmark::State& state) {
    houseStep(state, false);
}
void BM_HouseStepBodiesAwake(benchmark::State& state) {
    houseStep(state, true);
}
BENCHMARK(BM_HouseStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HouseStepBodiesAwake)->Unit(benchmark::kMicrosecond);

// One character move of the player (height 2.55 at scale 1.55) walking at 6 units per second
// along a wall and up and down a ramp, among the 1,000 static boxes.
void BM_PlayerMove(benchmark::State& state) {
    World world;
    staticBoxes(world, 1000);
    GameObject& ground = world.createObject("floor");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<physics::BoxCollider>().size = Vec3(80, 1, 80);
    GameObject& wall = world.createObject("wall");
    wall.transform().setPosition(Vec3(1.5f, 1, 0));
    wall.addComponent<physics::BoxCollider>().size = Vec3(0.2f, 2, 20);
    GameObject& player = world.createObject("player");
    player.transform().setLocalScale(Vec3(1.55f));
    auto& cc = player.addComponent<physics::CharacterController>();
    cc.height = 2.55f;
    cc.center = Vec3(0, 1.275f, 0);
    cc.stepOffset = 0.09f;
    cc.slopeLimit = 50;
    world.system<physics::PhysicsWorld>().syncTransforms();
    int n = 0;
    for (auto _ : state) {
        // Into the wall at 45 degrees, back and forth along it.
        const float along = (n++ / 100) % 2 ? -1.0f : 1.0f;
        cc.move(glm::normalize(Vec3(1, 0, along)) * 6.0f * 0.02f + Vec3(0, -0.196f, 0));
    }
    state.counters["grounded"] = cc.isGrounded();
}
BENCHMARK(BM_PlayerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
