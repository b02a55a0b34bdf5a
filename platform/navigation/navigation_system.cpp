/*
 * Owns a world's nav mesh and crowd and moves the registered agents and obstacles through them.
 * Loading a scene gathers triangles, bakes them or reads the tiles from the disk cache, and
 * installs a mesh with a crowd. Each frame then carves obstacle changes, prepares the agents,
 * steps the crowd and lets the agents follow it. `mesh_` and `crowd_` are set and cleared
 * together, so a check of `mesh_` covers both. The lists hold plain pointers: a component must
 * leave before it is destroyed.
 */
#include "platform/navigation/navigation_system.hpp"

#include <DetourCrowd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/nav_mesh_cache.hpp"
#include "platform/navigation/nav_mesh_settings.hpp"
#include "platform/physics/navigation_geometry.hpp"
#include "platform/scene/world.hpp"

namespace platform::nav {

namespace {

constexpr int kMaxAgents = 128;
constexpr int kAvoidanceHighQuality = 0;

// Initialising this constant makes the registration run at program start, without a call from
// elsewhere.
const bool registered = [] {
    registerSystem(FrameOrder::Navigation, [](World& world) { return std::make_unique<NavigationSystem>(world); });
    return true;
}();

// Depth first, an object before its children; the first settings found win.
NavMeshSettings* findSettings(const Transform& t) {
    if (auto* s = t.gameObject().getComponent<NavMeshSettings>()) return s;
    for (const Transform* child : t.children())
        if (auto* s = findSettings(*child)) return s;
    return nullptr;
}

}  // namespace

// The crowd needs its deleter named even while null, as a function pointer deleter has no usable
// default.
NavigationSystem::NavigationSystem(World& world)
    : world_(world),
      crowd_(nullptr, dtFreeCrowd),
      cacheFolder_(NavMeshCache::defaultFolder()),
      geometrySource_([](World& w) {
          Geometry g;
          physics::gatherNavigationGeometry(w, g.vertices, g.triangles);
          return g;
      }) {}

// Agents may outlive the system; clearing their back pointer keeps them from reaching it
// afterwards.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* a : agents_) a->system_ = nullptr;
}

// Fresh tiles are stored only after `install` accepted them, so tiles that cannot be installed are
// not written to the cache. A BakeError from fresh tiles goes on to the caller; one from cached
// tiles only leads to a new bake.
BakeReport NavigationSystem::bake(const Geometry& geometry, const BakeSettings& settings) {
    BakeReport report;
    std::optional<BakedTiles> tiles;
    std::optional<NavMeshCache> cache;
    std::uint64_t key = 0;
    if (!cacheFolder_.empty()) {
        cache.emplace(cacheFolder_);
        key = NavMeshCache::keyOf(geometry, settings);
        std::string whyNot;
        tiles = cache->load(key, settings, &whyNot);
        // Empty when there simply was no file, so a first bake logs nothing.
        if (!whyNot.empty())
            world_.log().errorOnce("navcache-refused", "nav mesh cache " + cache->fileFor(key).string() +
                                                           " not used (" + whyNot + "); baking again");
    }
    if (tiles) {
        try {
            install(*tiles);
            report.fromCache = true;
        } catch (const BakeError&) {
            tiles.reset();  // checksummed but unusable: bake again and replace it
        }
    }
    if (!tiles) {
        tiles = bakeTiles(geometry, settings);
        install(*tiles);
        if (cache) {
            // The mesh is already in use here, so a failed write is logged and costs no more than
            // another bake next time.
            try {
                cache->store(key, *tiles);
            } catch (const std::exception& e) {
                world_.log().errorOnce("navcache-write", std::string("nav mesh cache not written: ") + e.what());
            }
        }
    }
    report.layers = tiles->layers.size();
    report.polygons = mesh_->polygonCount();
    return report;
}

// The new mesh and crowd are set up in locals, so a BakeError thrown during the set-up leaves the
// old pair in place.
void NavigationSystem::install(const BakedTiles& tiles) {
    auto mesh = std::make_unique<NavMesh>(tiles);
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    // Twice the baked radius but at least 1: a radius of 0.5 gives 1, and 0.8 gives 1.6.
    const float maxRadius = std::max(1.0f, tiles.settings.agentRadius * 2);
    if (!crowd || !crowd->init(kMaxAgents, maxRadius, &mesh->detour()))
        throw BakeError("nav mesh: cannot set up the crowd");
    crowd->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    // Copied from the crowd's own preset, so the values not set below keep Detour's defaults.
    dtObstacleAvoidanceParams highQuality = *crowd->getObstacleAvoidanceParams(0);
    highQuality.velBias = 0.5f;
    highQuality.adaptiveDivs = 7;
    highQuality.adaptiveRings = 3;
    highQuality.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(kAvoidanceHighQuality, &highQuality);

    // Obstacle references and crowd places belong to the old mesh and crowd; they must be dropped
    // before the swap, or they would be used on the new ones.
    for (NavMeshObstacle* o : obstacles_) o->forget();
    for (NavMeshAgent* a : agents_) a->forgetCrowd();
    // The old crowd goes before the old mesh, since it points into that mesh.
    crowd_ = std::move(crowd);
    mesh_ = std::move(mesh);
    // With their references forgotten, the obstacles are carved afresh whether they moved or not.
    // This comes before the agents enter, so they are placed after the carving.
    for (NavMeshObstacle* o : obstacles_) o->sync(*mesh_);
    mesh_->update();
    for (NavMeshAgent* a : agents_) a->enterCrowd(a->transform().position());
}

// The components stay registered, so the next `install` takes them up again.
void NavigationSystem::clear() {
    for (NavMeshObstacle* o : obstacles_) o->forget();
    for (NavMeshAgent* a : agents_) a->forgetCrowd();
    crowd_.reset();
    mesh_.reset();
}

std::optional<NavHit> NavigationSystem::samplePosition(const Vec3& p, float maxDistance) {
    return mesh_ ? mesh_->samplePosition(p, maxDistance) : std::nullopt;
}

std::optional<NavHit> NavigationSystem::findClosestEdge(const Vec3& p, float maxSearchRadius) {
    return mesh_ ? mesh_->closestEdge(p, maxSearchRadius) : std::nullopt;
}

std::optional<Vec3> NavigationSystem::randomPoint(const Vec3& center, float radius) {
    // Drawn before the mesh is looked at, so the generator advances even when there is no result.
    // The result can lie up to twice `radius` from `center`: with 5, a draw 5 away may move 5
    // further.
    Vec3 candidate = center + world_.random().insideUnitSphere() * radius;
    auto hit = samplePosition(candidate, radius);
    if (!hit) return std::nullopt;
    return hit->position;
}

NavDebugView NavigationSystem::debugView() {
    NavDebugView view;
    if (!mesh_) return view;
    mesh_->appendTriangles(view.meshTriangles);
    mesh_->appendOutlines(view.meshLines);
    for (NavMeshAgent* a : agents_) {
        std::vector<Vec3> corners = a->pathCorners();
        // Three corners give two lines, or four points; a path of no or one corner gives none.
        for (size_t i = 1; i < corners.size(); ++i) {
            view.pathLines.push_back(corners[i - 1]);
            view.pathLines.push_back(corners[i]);
        }
    }
    return view;
}

// Holes come first, so that the agents prepare on this frame's mesh. Carving and preparing also
// run while paused.
void NavigationSystem::beforeUpdate(World&, float dt) {
    if (!mesh_) return;
    // Walked over copies, as a step may add or remove agents and obstacles; the copies keep
    // their room between frames.
    obstaclesThisFrame_.assign(obstacles_.begin(), obstacles_.end());
    for (NavMeshObstacle* o : obstaclesThisFrame_) o->sync(*mesh_);
    mesh_->update();
    agentsThisFrame_.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : agentsThisFrame_) a->prepare();
    if (dt <= 0) return;  // paused: nothing moves
    crowd_->update(dt, nullptr);
    // Taken again because agents may have joined or left since the first copy.
    agentsThisFrame_.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : agentsThisFrame_) a->follow(dt);
}

void NavigationSystem::sceneLoaded(World& world, const std::string& name) {
    NavMeshSettings* settings = nullptr;
    for (GameObject* root : world.roots())
        if ((settings = findSettings(root->transform()))) break;
    // Without settings nothing is baked, and a mesh already installed is left as it is.
    if (!settings) return;
    if (!geometrySource_) {
        world.log().errorOnce("nav-nogeometry",
                              "scene '" + name + "' has NavMeshSettings but no walkable geometry source");
        return;
    }
    // A failed bake is logged instead of thrown, so the scene still loads, without a new mesh.
    try {
        bake(geometrySource_(world), settings->bakeSettings());
    } catch (const std::exception& e) {
        world.log().error("scene '" + name + "': no nav mesh: " + e.what());
    }
}

void NavigationSystem::sceneUnloaded(World&) {
    clear();
}

// Before there is a mesh the agent only waits in the list; `install` enters it into the crowd
// later.
void NavigationSystem::agentJoins(NavMeshAgent& agent) {
    agents_.push_back(&agent);
    agent.system_ = this;
    if (mesh_) agent.enterCrowd(agent.transform().position());
}

void NavigationSystem::agentLeaves(NavMeshAgent& agent) {
    agent.leaveCrowd();
    std::erase(agents_, &agent);
}

void NavigationSystem::obstacleJoins(NavMeshObstacle& obstacle) {
    obstacles_.push_back(&obstacle);
}

// The hole is lifted while the obstacle still knows its reference; without a mesh there is only
// the reference to clear.
void NavigationSystem::obstacleLeaves(NavMeshObstacle& obstacle) {
    if (mesh_) obstacle.lift(*mesh_);
    obstacle.forget();
    std::erase(obstacles_, &obstacle);
}

}  // namespace platform::nav
