#pragma once
// How a component tells the engine what scene files may set on it and call on it. Written once,
// in the component's .cpp, with one chained line per field and method:
//
//   FIVEDAYS_DESCRIBE(Door, platform::Behaviour) {
//       d.field("openTime", &Door::openTime)
//           .field("panel", &Door::panel, platform::optional)
//           .field("parts", &Door::parts)
//           .method("Open", &Door::Open);
//   }
//
// Door is then a component type named "Door"; the described fields and methods of its base come
// first (a base such as Behaviour with nothing described adds none). Fields are read from scene
// data, copied by instantiate and remapped when a copy points into itself. An object reference
// (`Handle<T>` or a list of them) is required unless marked `platform::optional`. Bindable methods
// take nothing, a bool, an int, a float or a string and return nothing or a Sequence (which is
// then started on the component). A described base that scene files cannot name itself (an
// abstract class) is described with FIVEDAYS_DESCRIBE_BASE(Class, Base) { ... }.
//
// Use the macros inside the class's namespace, with the unqualified class name.
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/scene/field_codec.hpp"
#include "platform/scene/field_hash.hpp"
#include "platform/scene/registry.hpp"

namespace platform {

struct Optional {};
// Marks an object reference that may stay unset.
inline constexpr Optional optional{};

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

// Index of the argument type among MethodArg's alternatives, -1 when it cannot be bound.
template <class A>
constexpr int argIndex() {
    if constexpr (std::is_void_v<A>)
        return 0;
    else if constexpr (std::is_same_v<A, bool>)
        return 1;
    else if constexpr (std::is_integral_v<A>)
        return 2;
    else if constexpr (std::is_floating_point_v<A>)
        return 3;
    else if constexpr (std::is_same_v<A, std::string>)
        return 4;
    else
        return -1;
}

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

template <class T>
class Describer {
public:
    explicit Describer(ComponentType& type) : type_(type) {}

    template <class M, class C>
    requires(!std::is_function_v<M>) Describer& field(const char* name, M C::*member) {
        return addField(name, member, false);
    }
    template <class M, class C>
    requires(!std::is_function_v<M>) Describer& field(const char* name, M C::*member, Optional) {
        static_assert(detail::HoldsReference<M>::value, "only object references can be optional");
        return addField(name, member, true);
    }

    template <class F>
    Describer& method(const char* name, F pointer) {
        using Sig = detail::MethodSig<F>;
        static_assert(Sig::bindable, "a bindable method takes at most one argument and returns void or Sequence");
        using Arg = typename Sig::Arg;
        constexpr int index = detail::argIndex<Arg>();
        static_assert(index >= 0, "a bindable method's argument is a bool, an int, a float or a string");
        type_.methods.push_back(MethodInfo{
            name, index, [pointer](Component& c, const MethodArg& a) { call(static_cast<T&>(c), pointer, a); }});
        return *this;
    }

private:
    template <class M, class C>
    Describer& addField(const char* name, M C::*member, bool optional) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<M>::name;
        f.reference = detail::HoldsReference<M>::value;
        f.optional = optional;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<M>::read(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const Remap& r) { FieldCodec<M>::remap(static_cast<T&>(c).*member, r); };
        if constexpr (detail::HoldsReference<M>::value)
            f.unset = [member](const Component& c) {
                return detail::pointsAtNothing(static_cast<const T&>(c).*member);
            };
        f.hash = [member](const Component& c, StateHasher& h) { hashField(h, static_cast<const T&>(c).*member); };
        type_.fields.push_back(std::move(f));
        addSetter(name, member);
        return *this;
    }

    // A plain value field (bool, int, float, string) can also be set from scene bindings, as
    // "set_<field>" with the value as its argument: a trigger or a clip's event sets a flag.
    template <class M, class C>
    void addSetter(const char* name, M C::*member) {
        constexpr int index = detail::argIndex<M>();
        if constexpr (index > 0 && (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>)) {
            type_.setters.push_back(MethodInfo{
                std::string("set_") + name, index,
                [member](Component& c, const MethodArg& a) { static_cast<T&>(c).*member = detail::argAs<M>(a); }});
        }
    }

    template <class F>
    static void call(T& self, F pointer, const MethodArg& a) {
        using Arg = typename detail::MethodSig<F>::Arg;
        auto invoke = [&] {
            if constexpr (std::is_void_v<Arg>)
                return (self.*pointer)();
            else
                return (self.*pointer)(detail::argAs<Arg>(a));
        };
        // A method that returns a sequence is started on its own component.
        if constexpr (std::is_void_v<decltype(invoke())>)
            invoke();
        else
            self.startSequence(invoke());
    }

    ComponentType& type_;
};

namespace detail {
template <class T, class Base, bool Nameable>
struct Registrar {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>);
    static_assert(!Nameable || !std::is_abstract_v<T>, "an abstract class is described with FIVEDAYS_DESCRIBE_BASE");
    Registrar(const char* name, void (*describe)(Describer<T>&)) {
        ComponentType type;
        type.name = name;
        type.type = typeid(T);
        type.callbacks = callbackMaskOf<T>();
        if constexpr (!std::is_abstract_v<T>) type.create = [] { return std::unique_ptr<Component>(new T()); };
        Describer<T> d(type);
        describe(d);
        if constexpr (Nameable)
            Registry::instance().add(std::move(type), typeid(Base));
        else
            Registry::instance().addBase(std::move(type), typeid(Base));
    }
};
}  // namespace detail

}  // namespace platform

#define FIVEDAYS_DESCRIBE_WITH(Class, Base, nameable)                                            \
    static void fivedaysDescribe_##Class(::platform::Describer<Class>& d);                       \
    static const ::platform::detail::Registrar<Class, Base, nameable> fivedaysRegistrar_##Class{ \
        #Class, &fivedaysDescribe_##Class};                                                      \
    static void fivedaysDescribe_##Class([[maybe_unused]] ::platform::Describer<Class>& d)

#define FIVEDAYS_DESCRIBE(Class, Base) FIVEDAYS_DESCRIBE_WITH(Class, Base, true)
#define FIVEDAYS_DESCRIBE_BASE(Class, Base) FIVEDAYS_DESCRIBE_WITH(Class, Base, false)
