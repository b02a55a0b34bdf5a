#pragma once
// A trigger volume wired in scene data: when a collider with the given tag (and name, when one
// is given) comes in, its enter bindings run; when the last such collider has gone out, its exit
// bindings run. Objects listed as shown-while-inside are shown only while one is in. A trap that
// shuts a door behind someone, or a control that shows in one room, needs no code of its own.
#include <string>
#include <vector>

#include "platform/physics/types.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/method_binding.hpp"

namespace platform::physics {

class TriggerEvents : public Component {
public:
    std::string otherTag;   // empty: any tag
    std::string otherName;  // empty: any name
    bool once = false;      // the enter bindings run the first time only (a trap that springs once)
    std::vector<MethodBinding> onEnter, onExit;
    std::vector<Handle<GameObject>> shownWhileInside;

    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool someoneInside() const { return !inside_.empty(); }

private:
    bool counts(const Collider& other) const;
    void run(const std::vector<MethodBinding>& bindings, const char* what);
    void show(bool shown);

    std::vector<ColliderId> inside_;  // the matching colliders inside, in the order they came
    bool entered_ = false;            // someone has come in before
};

}  // namespace platform::physics
