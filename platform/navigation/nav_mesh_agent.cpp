#include "platform/navigation/nav_mesh_agent.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::nav {

FIVEDAYS_DESCRIBE(NavMeshAgent, Component) {
    d.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .method("resetPath", &NavMeshAgent::resetPath);
}

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A destination within this of the current one is the same destination.
constexpr float kSameDestination = 1e-4f;
// A destination that moved less than this slides the end of the path instead of planning anew.
constexpr float kSlideDestination = 1.0f;
// With no stopping distance the agent is snapped onto its destination from this close; the
// crowd's own end-of-path slowdown only ever approaches it.
constexpr float kArriveDistance = 0.02f;
// Braking aims this far inside the stopping distance, so the agent comes to rest within it.
constexpr float kBrakeMargin = 0.05f;
// Braking uses this share of the acceleration, leaving the crowd's limit some headroom.
constexpr float kBrakeShare = 0.75f;
constexpr float kPlacementReach = 2.0f;
constexpr int kMaxPathCorners = 256;

Vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool endInCorners(const dtCrowdAgent& ag) {
    return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
}

// The nearest mesh point to a destination, looking ever wider (a patrol point may float above
// the floor, a chase target may stand off the mesh).
std::optional<NavMesh::Location> nearestForDestination(NavMesh& mesh, const Vec3& p) {
    for (float reach : {2.0f, 8.0f, 32.0f, 128.0f, 512.0f})
        if (auto hit = mesh.nearest(p, Vec3(reach))) return hit;
    return std::nullopt;
}

}  // namespace

void NavMeshAgent::onEnable() {
    world().system<NavigationSystem>().agentJoins(*this);
}

void NavMeshAgent::onDisable() {
    if (system_) system_->agentLeaves(*this);
    system_ = nullptr;
    request_ = Request::None;
}

dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    if (crowdIndex_ < 0 || !system_ || !system_->crowd()) return nullptr;
    return system_->crowd()->getEditableAgent(crowdIndex_);
}

void NavMeshAgent::enterCrowd(const Vec3& near) {
    NavMesh* mesh = system_ ? system_->navMesh() : nullptr;
    if (!mesh || crowdIndex_ >= 0) return;
    auto spot = mesh->nearest(near, Vec3(kPlacementReach + radius, kPlacementReach + height, kPlacementReach + radius));
    if (!spot) {
        world().log().errorOnce("navagent-off:" + gameObject().path(),
                                "nav agent '" + gameObject().path() + "' is not near the nav mesh");
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = 0;
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    crowdIndex_ = system_->crowd()->addAgent(&spot->position.x, &params);
    if (crowdIndex_ < 0) {
        world().log().errorOnce("navagent-full", "nav crowd is full; '" + gameObject().path() + "' cannot walk");
        return;
    }
    transform().setPosition(spot->position);
    recordWrite();
    if (request_ != Request::None) {
        request_ = Request::Wanted;
        submitDestination();
    }
}

void NavMeshAgent::leaveCrowd() {
    if (crowdIndex_ >= 0 && system_ && system_->crowd()) system_->crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) return false;
    if (request_ == Request::Wanted && glm::distance(target, requested_) <= kSameDestination) return true;
    requested_ = target;
    request_ = Request::Wanted;
    if (crowdIndex_ >= 0) return submitDestination();
    if (system_ && !system_->hasNavMesh()) return true;  // planned once the mesh is baked
    // Off the mesh: refused, though tried again should the agent be placed later.
    request_ = Request::Failed;
    return false;
}

bool NavMeshAgent::submitDestination() {
    NavMesh& mesh = *system_->navMesh();
    dtCrowd& crowd = *system_->crowd();
    dtCrowdAgent* ag = crowdAgent();
    auto target = nearestForDestination(mesh, requested_);
    if (!target) {
        request_ = Request::Failed;
        crowd.resetMoveTarget(crowdIndex_);
        return false;
    }
    const Vec3 previous = destination_;
    destination_ = target->position;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        glm::distance(previous, destination_) < kSlideDestination &&
        ag->corridor.moveTargetPosition(&destination_.x, &mesh.query(), &mesh.filter()) &&
        dtVdist2DSqr(ag->corridor.getTarget(), &destination_.x) < 1e-4f) {
        // A target that moves a little each step (a chase) keeps its path; only its end slides.
        // The corners are found again at once, so the remaining distance reads to the new end
        // before the next crowd update (an arrival test in between would see the old one).
        ag->targetRef = ag->corridor.getLastPoly();
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->ncorners = ag->corridor.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys,
                                                DT_CROWDAGENT_MAX_CORNERS, &mesh.query(), &mesh.filter());
        return true;
    }
    return crowd.requestMoveTarget(crowdIndex_, target->poly, &destination_.x);
}

void NavMeshAgent::resetPath() {
    request_ = Request::None;
    if (crowdAgent()) system_->crowd()->resetMoveTarget(crowdIndex_);
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!system_ || !system_->hasNavMesh()) return false;
    leaveCrowd();
    enterCrowd(position);
    return crowdIndex_ >= 0;
}

Vec3 NavMeshAgent::destination() const {
    return request_ == Request::None ? transform().position() : destination_;
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? toVec(ag->vel) : Vec3(0);
}

bool NavMeshAgent::pathPending() const {
    if (request_ != Request::Wanted) return false;
    const dtCrowdAgent* ag = crowdAgent();
    return ag ? pending(ag->targetState) : true;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgent();
    return ag && request_ == Request::Wanted && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavMeshAgent::distanceAlongCorners() const {
    const dtCrowdAgent& ag = *crowdAgent();
    float total = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        const float* corner = &ag.cornerVerts[static_cast<size_t>(i) * 3];
        total += dtVdist(from, corner);
        from = corner;
    }
    return total;
}

float NavMeshAgent::remainingDistance() const {
    if (request_ == Request::None) return 0;
    if (!hasPath()) return kInfinity;
    const dtCrowdAgent& ag = *crowdAgent();
    if (ag.ncorners == 0 || endInCorners(ag)) return distanceAlongCorners();
    float verts[kMaxPathCorners * 3];  // on the stack: brains ask this every step
    const int count = straightPath(ag, verts);
    float total = 0;
    for (int i = 1; i < count; ++i) total += glm::distance(toVec(&verts[(i - 1) * 3]), toVec(&verts[i * 3]));
    return total;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return {};
    if (!hasPath()) return {toVec(ag->npos)};
    std::vector<float> verts(static_cast<size_t>(kMaxPathCorners) * 3);
    const int count = straightPath(*ag, verts.data());
    std::vector<Vec3> out;  // the straight path starts at the agent's position
    for (int i = 0; i < count; ++i) out.push_back(toVec(&verts[static_cast<size_t>(i) * 3]));
    return out;
}

int NavMeshAgent::straightPath(const dtCrowdAgent& ag, float* verts) const {
    int count = 0;
    dtStatus status = system_->navMesh()->query().findStraightPath(ag.npos, ag.corridor.getTarget(),
                                                                   ag.corridor.getPath(), ag.corridor.getPathCount(),
                                                                   verts, nullptr, nullptr, &count, kMaxPathCorners, 0);
    return dtStatusFailed(status) ? 0 : count;
}

void NavMeshAgent::recordWrite() {
    writtenPosition_ = transform().position();
    writtenVersion_ = transform().version();
}

void NavMeshAgent::prepare() {
    if (crowdIndex_ < 0) {
        enterCrowd(transform().position());
        if (crowdIndex_ < 0) return;
    }
    if (transform().version() != writtenVersion_) {
        const Vec3 now = transform().position();
        if (glm::distance(now, writtenPosition_) > 1e-4f) {
            warp(now);  // game code moved the object: the agent goes with it
            if (crowdIndex_ < 0) return;
        }
        writtenVersion_ = transform().version();
    }

    dtCrowdAgent& ag = *crowdAgent();
    float maxSpeed = isStopped ? 0.0f : std::max(0.0f, speed);
    bool finalApproach = false;
    if (hasPath() && endInCorners(ag)) {
        const float remaining = distanceAlongCorners();
        finalApproach = remaining < stoppingDistance + radius * 4;
        const float stop = std::max(0.0f, stoppingDistance);
        if (remaining <= std::max(stop, kArriveDistance)) {
            if (stop < kArriveDistance) {
                ag.corridor.movePosition(ag.corridor.getTarget(), &system_->navMesh()->query(),
                                         &system_->navMesh()->filter());
                dtVcopy(ag.npos, ag.corridor.getPos());
                dtVset(ag.vel, 0, 0, 0);
                ag.ncorners = 0;
            }
            maxSpeed = 0;
        } else {
            // Brake so as to come to rest inside the stopping distance. The crowd slows an agent
            // near the end of its path on its own (in proportion to the distance over two radii);
            // that is divided out so the braking curve is what the agent does.
            const float goal = stop < kArriveDistance ? 0.0f : stop - std::min(kBrakeMargin, stop * 0.5f);
            const float braking =
                std::sqrt(2 * std::max(acceleration, 0.01f) * kBrakeShare * std::max(0.0f, remaining - goal));
            const float slowRadius = radius * 2;
            const float crowdScale =
                slowRadius > 0 ? std::clamp(dtVdist2D(ag.npos, ag.corridor.getTarget()) / slowRadius, 0.05f, 1.0f)
                               : 1.0f;
            maxSpeed = std::min(maxSpeed, braking) / crowdScale;
            maxSpeed = std::min(maxSpeed, std::max(0.0f, speed) / crowdScale);
        }
    }

    dtCrowdAgentParams params = ag.params;
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = maxSpeed;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (obstacleAvoidance) {
        // Avoidance keeps a radius off the mesh border as well as off other agents, so near a
        // destination by a wall it would hover short of it forever: the last stretch is walked
        // straight (the path already keeps off walls).
        if (!finalApproach) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.collisionQueryRange = radius * 12;
    } else {
        // Without avoidance the agent neither steers around others nor is pushed by them: it
        // sees no neighbours at all.
        params.collisionQueryRange = 1e-4f;
    }
    params.obstacleAvoidanceType = 0;
    system_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::follow(float dt) {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag) return;
    transform().setPosition(toVec(ag->npos));
    const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
    if (updateRotation && glm::length(flat) > 1e-3f) {
        Quat wanted = math::lookRotation(glm::normalize(flat));
        transform().setRotation(math::rotateTowards(transform().rotation(), wanted, angularSpeed * dt));
    }
    recordWrite();
}

}  // namespace platform::nav
