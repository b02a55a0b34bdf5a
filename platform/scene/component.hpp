#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/game_object.hpp"
#include "platform/time/sequence.hpp"

namespace platform {

namespace physics {
class Collider;
struct Collision;
}  // namespace physics

class World;
struct Time;
class Random;
class Settings;

// Which callbacks a component class overrides; only those join the engine's per-frame lists.
enum CallbackBits : unsigned {
    kFixedUpdate = 1u << 0,
    kUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
};

// Base of every component: game behaviours and the engine's own (colliders, agents, sources).
// The callbacks must stay public in subclasses so the engine can tell which ones they override.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }
    const std::string& name() const { return owner_->name(); }
    const std::string& tag() const { return owner_->tag(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // The registered type name (as used in scene files), or the C++ name if unregistered.
    const std::string& typeName() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(physics::Collider&) {}
    virtual void onTriggerStay(physics::Collider&) {}
    virtual void onTriggerExit(physics::Collider&) {}
    virtual void onCollisionEnter(const physics::Collision&) {}
    // The object this component sits on became active in the hierarchy / stopped being so.
    // Engine components use it for what an object plays by itself; game code uses onEnable.
    virtual void onObjectActivated() {}
    virtual void onObjectDeactivated() {}

    // A value the scene set that this component cannot work with, found once every field is read
    // (a scene load error naming the field): the component says what its facility can take.
    struct FieldProblem {
        std::string field;
        std::string problem;
    };
    virtual std::optional<FieldProblem> checkFields() const { return std::nullopt; }

    // --- convenience for game code -------------------------------------------------------------
    template <class T>
    T* getComponent() const {
        return owner_->getComponent<T>();
    }
    template <class T>
    T& require() const {
        return owner_->require<T>();
    }
    Time& time() const;
    Random& random() const;
    Settings& settings() const;
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    void destroy(GameObject& obj, float delay = 0) const;
    void destroy(Component& component) const;
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation) const;
    GameObject& instantiate(const GameObject& original) const;

    // --- timed sequences hosted by this component ------------------------------------------------
    // Runs the sequence at once up to its first wait. On an inactive object it logs a defect and
    // does nothing.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(const SequenceHandle& handle);
    void stopAllSequences();
    // Delayed and repeating calls in scaled time; they run on while this component is disabled or
    // its object inactive and end only when cancelled or the component is destroyed.
    std::uint64_t invoke(std::function<void()> fn, float delay);
    std::uint64_t invokeRepeating(std::function<void()> fn, float delay, float interval);
    void cancelInvoke(std::uint64_t id);
    void cancelInvokes();
    bool isInvoking() const;

private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;  // enabled and its object active, onEnable delivered
    bool awakened_ = false;
    bool started_ = false;
    static constexpr std::uint32_t kUnlisted = ~0u;
    bool inList_[3] = {false, false, false};  // in a per-frame list, or waiting to join it
    bool pendingStart_ = false;
    std::uint32_t slot_[3] = {kUnlisted, kUnlisted, kUnlisted};  // place in each list it is in
    unsigned callbacks_ = 0;
    std::uint64_t order_ = 0;  // creation order, the stable order of the per-frame lists
};

// Game behaviours derive from this; it is a plain component with an enabled flag.
class Behaviour : public Component {};

// ---- GameObject templates (need Component complete) ------------------------------------------

template <class T>
constexpr unsigned callbackMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kLateUpdate;
    return m;
}

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...), callbackMaskOf<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
}

template <class T>
T& GameObject::require() const {
    if (T* c = getComponent<T>()) return *c;
    missingComponent(typeid(T));
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

}  // namespace platform
