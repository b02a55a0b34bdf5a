/*
 * Implements the parts of GameObject that need the full World and Component types: layer and
 * activity changes, taking ownership of components, and building paths for messages.
 */
#include "platform/scene/game_object.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::setActive(bool active) {
    world_.setActive(*this, active);
}

Component& GameObject::attach(std::unique_ptr<Component> c, unsigned callbackMask) {
    Component& ref = *c;
    // Owner and callback mask are set before the world is told, so that attached receives a
    // component with both in place.
    ref.owner_ = this;
    ref.callbacks_ = callbackMask;
    components_.push_back(std::move(c));
    world_.attached(ref);
    return ref;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace platform
