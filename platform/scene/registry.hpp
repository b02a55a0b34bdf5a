#pragma once
// The component registry: every component class that scene files may name is registered under
// its class name with its described fields and bindable methods (see describe.hpp for how a
// component declares them). The loader reads fields through it, instantiate copies and remaps
// through it, and scene bindings and animation events call methods by name through it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/field_codec_fwd.hpp"
#include "platform/scene/method_binding.hpp"

namespace platform {

class StateHasher;
class World;

struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const Remap&)> remap;
    std::function<void(const Component&, StateHasher&)> hash;  // the value, into a state hash
    bool reference = false;                                    // points at other objects
    bool optional = false;                                     // a reference that may stay unset
    // For a reference: whether it (or an entry of a list of them) points at nothing.
    std::function<bool(const Component&)> unset;
};

struct MethodInfo {
    std::string name;
    int argIndex;  // index into MethodArg's alternatives
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    unsigned callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;  // the bases' first, in declaration order
    std::vector<MethodInfo> methods;
    // "set_<field>" for each plain value field (bool, number, string): bindable like a method.
    std::vector<MethodInfo> setters;

    const FieldInfo* field(std::string_view n) const;
    // A described method, else a field's setter.
    const MethodInfo* method(std::string_view n) const;
};

class Registry {
public:
    static Registry& instance();

    // A component type scene files can name. `type` holds the class's own fields and methods;
    // those of `base` (when it is described) come first. Bases are looked up when the registry is
    // first read, so the order in which files register does not matter. A second registration
    // under the same name is ignored.
    void add(ComponentType type, std::type_index base);
    // A described base class that scene files cannot name (an abstract collider, a widget base):
    // its fields and methods are inherited by the components derived from it.
    void addBase(ComponentType type, std::type_index base);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* typeOf(const Component& c) const;
    const std::string& nameOf(const Component& c) const;
    Component& addTo(GameObject& obj, const ComponentType& type);
    // Deep copy for instantiate: components through their described fields, references inside
    // the copy remapped to the copies. Unregistered components cannot be copied (logged).
    GameObject& cloneHierarchy(World& world, const GameObject& original, Transform* parent);
    // Calls `method` on every component of `obj` that has it (animation events); false if none.
    bool callMethod(GameObject& obj, std::string_view method, const MethodArg& arg);
    std::vector<std::string> names() const;

private:
    struct Entry {
        ComponentType type;
        std::type_index base;
        bool settled = false;
    };
    void settle() const;
    void settle(Entry& e) const;

    // Entries never move (a deque grown at the end), so the maps can point into it.
    mutable std::deque<Entry> entries_;
    std::unordered_map<std::string, Entry*> byName_;
    std::unordered_map<std::type_index, Entry*> byType_;  // nameable components
    std::unordered_map<std::type_index, Entry*> bases_;   // described bases
    mutable bool unsettled_ = false;
};

}  // namespace platform
