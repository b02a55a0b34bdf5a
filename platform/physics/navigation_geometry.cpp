/*
 * Walks the scene's object trees depth first and lets eligible colliders append to two shared
 * arrays, so a parent's geometry comes before its children's.
 */
#include "platform/physics/navigation_geometry.hpp"

#include "platform/physics/character_controller.hpp"
#include "platform/scene/world.hpp"

namespace platform::physics {

namespace {
void gather(const GameObject& obj, std::vector<float>& vertices, std::vector<int>& triangles) {
    // Returning here also skips the children, so an inactive parent hides its whole subtree.
    if (!obj.activeInHierarchy()) return;
    for (const auto& comp : obj.components()) {
        auto* c = dynamic_cast<const Collider*>(comp.get());
        if (!c || !c->alive() || !c->enabled() || c->isTrigger || !c->navigationStatic) continue;
        // A character controller is left out even when it is marked navigationStatic.
        if (dynamic_cast<const CharacterController*>(c)) continue;
        c->appendTriangles(vertices, triangles);
    }
    for (const Transform* child : obj.transform().children()) gather(child->gameObject(), vertices, triangles);
}
}  // namespace

void gatherNavigationGeometry(World& world, std::vector<float>& vertices, std::vector<int>& triangles) {
    for (const GameObject* root : world.roots()) gather(*root, vertices, triangles);
}

}  // namespace platform::physics
