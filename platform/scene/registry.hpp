#pragma once
// The component registry: every component class that scene files may name declares its fields
// and bindable methods once, and registers itself under its class name:
//
//   class Door : public Behaviour {
//   public:
//       float openTime = 2;
//       Handle<GameObject> panel;
//       void Open();
//       FIVEDAYS_COMPONENT(Door, Behaviour, (openTime, panel, Open))
//   };
//   FIVEDAYS_REGISTER(Door)   // in door.cpp
//
// Fields and methods are listed through Boost.Describe. Methods taking nothing, a bool, an int,
// a float or a string can be bound from scene data (button handlers, animation events).
#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/field_codec.hpp"

namespace platform {

class World;

struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component& dst, const Component& src)> copy;
    std::function<void(Component&, const Remap&)> remap;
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
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

class Registry {
public:
    static Registry& instance();

    template <class T>
    void add(const std::string& name);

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
    template <class T, class M>
    static FieldInfo fieldInfo(const char* name, M T::*member);
    template <class T, class F>
    void addMethod(ComponentType& type, const char* name, F pointer);

    std::unordered_map<std::string, ComponentType> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

template <class T, class M>
FieldInfo Registry::fieldInfo(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.type = FieldCodec<M>::name;
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
    };
    f.copy = [member](Component& dst, const Component& src) {
        static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    };
    f.remap = [member](Component& c, const Remap& r) { FieldCodec<M>::remap(static_cast<T&>(c).*member, r); };
    return f;
}

namespace detail {
template <class F>
struct MethodSig {
    static constexpr bool bindable = false;
};
template <class C, class R>
struct MethodSig<R (C::*)()> {
    using Arg = void;
    static constexpr bool bindable = std::is_void_v<R> || std::is_same_v<R, Sequence>;
};
template <class C, class R, class A>
struct MethodSig<R (C::*)(A)> {
    using Arg = std::remove_cvref_t<A>;
    static constexpr bool bindable = std::is_void_v<R> || std::is_same_v<R, Sequence>;
};

template <class A>
A argAs(const MethodArg& a) {
    if constexpr (std::is_same_v<A, std::string>) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    } else {
        // Numbers convert between bool, int and float, as scene data writes them either way.
        if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
        if (auto* b = std::get_if<bool>(&a)) return static_cast<A>(*b);
        return A{};
    }
}
}  // namespace detail

template <class T, class F>
void Registry::addMethod(ComponentType& type, const char* name, F pointer) {
    using Sig = detail::MethodSig<F>;
    if constexpr (Sig::bindable) {
        using Arg = typename Sig::Arg;
        constexpr int index = std::is_void_v<Arg> ? 0 : std::is_same_v<Arg, bool> ? 1
                              : std::is_integral_v<Arg> ? 2 : std::is_floating_point_v<Arg> ? 3
                              : std::is_same_v<Arg, std::string> ? 4 : -1;
        if constexpr (index >= 0) {
            type.methods.push_back(MethodInfo{name, index, [pointer](Component& c, const MethodArg& a) {
                T& self = static_cast<T&>(c);
                // A method that returns a sequence is started on its own component.
                auto run = [&](auto&& result) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(result)>, Sequence>)
                        self.startSequence(std::move(result));
                };
                if constexpr (std::is_void_v<Arg>) {
                    if constexpr (std::is_void_v<decltype((self.*pointer)())>) (self.*pointer)();
                    else run((self.*pointer)());
                } else {
                    if constexpr (std::is_void_v<decltype((self.*pointer)(detail::argAs<Arg>(a)))>)
                        (self.*pointer)(detail::argAs<Arg>(a));
                    else run((self.*pointer)(detail::argAs<Arg>(a)));
                }
            }});
        }
    }
}

template <class T>
void Registry::add(const std::string& name) {
    using namespace boost::describe;
    if (byName_.count(name)) return;
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.callbacks = callbackMaskOf<T>();
    type.create = [] { return std::unique_ptr<Component>(new T()); };
    boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>(
        [&](auto d) { type.fields.push_back(fieldInfo(d.name, d.pointer)); });
    boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited | mod_function>>(
        [&](auto d) { addMethod<T>(type, d.name, d.pointer); });
    auto [it, inserted] = byName_.emplace(name, std::move(type));
    byType_[typeid(T)] = &it->second;
}

namespace detail {
template <class T>
struct Registrar {
    explicit Registrar(const char* name) { Registry::instance().add<T>(name); }
};
}  // namespace detail

}  // namespace platform

#define FIVEDAYS_COMPONENT(Class, Base, Members) BOOST_DESCRIBE_CLASS(Class, (Base), Members, (), ())
#define FIVEDAYS_REGISTER(Class) \
    static const ::platform::detail::Registrar<Class> fivedaysRegistrar_##Class{#Class};
