/*
 * Turns the enter and exit callbacks of single colliders into events for the volume as a whole.
 * Matching colliders are kept by id in a list: the first to arrive shows the listed objects and
 * runs the enter bindings, and the last to leave hides them and runs the exit bindings.
 */
#include "platform/physics/trigger_events.hpp"

#include <algorithm>

#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace platform::physics {

// A volume switched off forgets who was in: coming back, it hears them enter again.
void TriggerEvents::onDisable() {
    inside_.clear();
}

bool TriggerEvents::counts(const Collider& other) const {
    const GameObject& o = other.gameObject();
    return (otherTag.empty() || o.tag() == otherTag) && (otherName.empty() || o.name() == otherName);
}

void TriggerEvents::onTriggerEnter(Collider& other) {
    if (!counts(other) || std::ranges::find(inside_, other.id()) != inside_.end()) return;
    inside_.push_back(other.id());
    // One who carries several colliders (a body and its sight points) comes in once.
    if (inside_.size() > 1) return;
    // Showing comes before the `once` test, so the objects still appear on later visits when the
    // enter bindings no longer run.
    show(true);
    if (once && entered_) return;
    entered_ = true;
    run(onEnter, "onEnter");
}

void TriggerEvents::onTriggerExit(Collider& other) {
    // Looks up the id instead of testing tag and name again, so a collider renamed while inside
    // still counts as leaving.
    auto it = std::ranges::find(inside_, other.id());
    if (it == inside_.end()) return;
    inside_.erase(it);
    if (!inside_.empty()) return;
    show(false);
    run(onExit, "onExit");
}

void TriggerEvents::run(const std::vector<MethodBinding>& bindings, const char* what) {
    for (const MethodBinding& b : bindings) world().guarded(*this, what, [&] { b.invoke(); });
}

void TriggerEvents::show(bool shown) {
    for (auto& o : shownWhileInside)
        if (o) o->setActive(shown);
}

FIVEDAYS_DESCRIBE(TriggerEvents, Component) {
    d.field("otherTag", &TriggerEvents::otherTag)
        .field("otherName", &TriggerEvents::otherName)
        .field("once", &TriggerEvents::once)
        .field("onEnter", &TriggerEvents::onEnter)
        .field("onExit", &TriggerEvents::onExit)
        .field("shownWhileInside", &TriggerEvents::shownWhileInside);
}

}  // namespace platform::physics
