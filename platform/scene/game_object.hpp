#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/scene/transform.hpp"

namespace platform {

class Component;
class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Adds a component of type T (registered or not); on an active object it wakes at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    // The component of type T the code needs on this object. A missing one is a defect in the
    // scene data: it throws NullReference naming the object and the type, which the engine logs
    // against the callback that asked (as for a null handle) instead of crashing.
    template <class T>
    T& require() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The object path from the scene root, "A/B/C", for messages.
    std::string path() const;
    bool isTemplate() const { return isTemplate_; }

private:
    friend class World;
    friend class Transform;
    friend class Registry;
    Component& attach(std::unique_ptr<Component> c, unsigned callbackMask);
    [[noreturn]] void missingComponent(const std::type_info& type) const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool awakened_ = false;
    bool persistent_ = false;  // survives scene changes
    bool isTemplate_ = false;  // prefab template: never in the scene, never woken
    bool destroyQueued_ = false;
    size_t index_ = 0;  // slot in the world's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
