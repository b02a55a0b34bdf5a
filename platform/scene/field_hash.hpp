#pragma once
// How a described field's value goes into a state hash. Numbers, text, vectors, rotations,
// colours, references (by the path of what they point at), asset names, method bindings, lists
// and their kin are known here; a field type of its own that none of these fits declares
// `void hashState(StateHasher&, const Type&)` next to the type.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/method_binding.hpp"
#include "platform/scene/state_hash.hpp"

namespace platform {

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
template <class>
inline constexpr bool kNoStateHash = false;
}  // namespace detail

template <class M>
void hashField(StateHasher& h, const M& v);

inline void hashField(StateHasher& h, const MethodArg& a) {
    h.integer(static_cast<std::int64_t>(a.index()));
    if (auto* b = std::get_if<bool>(&a)) h.integer(*b);
    if (auto* i = std::get_if<int>(&a)) h.integer(*i);
    if (auto* f = std::get_if<float>(&a)) h.number(*f);
    if (auto* s = std::get_if<std::string>(&a)) h.text(*s);
}

template <class M>
void hashField(StateHasher& h, const M& v) {
    if constexpr (std::is_integral_v<M> || std::is_enum_v<M>) {
        h.integer(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_floating_point_v<M>) {
        h.number(static_cast<double>(v));
    } else if constexpr (std::is_same_v<M, std::string>) {
        h.text(v);
    } else if constexpr (std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> || std::is_same_v<M, Vec4>) {
        for (int i = 0; i < M::length(); ++i) h.number(v[i]);
    } else if constexpr (std::is_same_v<M, Quat>) {
        for (float c : {v.x, v.y, v.z, v.w}) h.number(c);
    } else if constexpr (std::is_same_v<M, Color>) {
        for (float c : {v.r, v.g, v.b, v.a}) h.number(c);
    } else if constexpr (detail::IsHandle<M>::value) {
        h.reference(v.get());
    } else if constexpr (detail::IsAssetRef<M>::value) {
        h.text(v.name);
    } else if constexpr (std::is_same_v<M, MethodBinding>) {
        h.reference(v.target.get());
        h.text(v.component);
        h.text(v.method);
        hashField(h, v.arg);
    } else if constexpr (detail::IsList<M>::value) {
        h.integer(static_cast<std::int64_t>(v.size()));
        for (const auto& e : v) hashField(h, e);
    } else if constexpr (requires { v.bindings; }) {
        hashField(h, v.bindings);  // widget events: what the scene bound to them
    } else if constexpr (std::is_convertible_v<M, float>) {
        h.number(static_cast<float>(v));  // clamped numbers
    } else if constexpr (requires { hashState(h, v); }) {
        hashState(h, v);
    } else {
        static_assert(detail::kNoStateHash<M>, "declare hashState(StateHasher&, const Type&) for this field type");
    }
}

}  // namespace platform
