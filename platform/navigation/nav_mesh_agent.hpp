#pragma once
#include <vector>

#include "platform/scene/component.hpp"

struct dtCrowdAgent;

namespace platform::nav {

class NavigationSystem;

// A walking creature's legs: a DetourCrowd agent that moves its object over the nav mesh.
//
// Its state reads as the enemies expect: after setDestination the path is pending until the crowd
// has planned it (the next navigation update, or a few for long paths); then hasPath is true and
// remainingDistance is the length of the path left; the agent brakes to stop within
// stoppingDistance and its velocity then reads exactly zero. Setting the destination it already
// has changes nothing (no re-plan, no pending). Speed 0 or isStopped brings it to rest, keeping
// its path. Disabling it or deactivating its object takes it out of the crowd and drops its
// path; enabling puts it back where its object stands. Writing its object's position while it is
// live teleports it there (it carries on toward its destination).
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second, for updateRotation
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool obstacleAvoidance = true;  // high-quality avoidance of other agents, or none at all
    bool updateRotation = true;     // turn the object toward where it walks
    bool isStopped = false;

    // A destination off the mesh is moved to the nearest point on it. False when the agent is
    // not live or no mesh point is near enough; an agent not yet on a mesh keeps the request.
    bool setDestination(const Vec3& target);
    Vec3 destination() const;
    Vec3 velocity() const;
    // Along the path; 0 with no destination; infinity while pending or when no path was found.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    void resetPath();
    // Moves the agent (and its object) to the mesh point nearest `position`; false if none.
    bool warp(const Vec3& position);
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The agent's position and the corners of its path to the destination, in order.
    std::vector<Vec3> pathCorners() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    enum class Request { None, Wanted, Failed };

    dtCrowdAgent* crowdAgent() const;
    void enterCrowd(const Vec3& near);  // needs the system's mesh
    void leaveCrowd();
    void forgetCrowd() { crowdIndex_ = -1; }  // the crowd it was in is gone
    bool submitDestination();
    float distanceAlongCorners() const;
    // Writes the corners from the agent to its target into `verts` (room for the most corners
    // a path keeps, xyz each); the count written, 0 if the query failed.
    int straightPath(const dtCrowdAgent& ag, float* verts) const;
    void prepare();         // before the crowd update: teleports, placement, braking
    void follow(float dt);  // after it: moves the object
    void recordWrite();

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    Request request_ = Request::None;
    Vec3 requested_{0};    // as the game gave it
    Vec3 destination_{0};  // on the mesh
    Vec3 writtenPosition_{0};
    unsigned writtenVersion_ = 0;
};

}  // namespace platform::nav
