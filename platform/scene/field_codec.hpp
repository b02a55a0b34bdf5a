/*
 * Gives each supported field type a codec, picked at compile time by specialising FieldCodec: read
 * turns JSON into the value and remap redirects references after a copy. Plain values are read in
 * place and their remap does nothing. Handles and method bindings queue their target through
 * LoadContext::deferReference, since the object named may not be built yet. Lists pass both steps
 * on to the codec of their element type. Deferred assignments write to the field by reference, so
 * a field must stay at its address until they have run.
 */
#pragma once
// How each kind of component field is read from scene data, copied by instantiate and remapped
// when a copied hierarchy points into itself.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/field_codec_fwd.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/method_binding.hpp"

namespace platform {

class Component;

class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

// What a field reader knows while it reads: where it is (for messages) and how to defer an
// object reference until the whole scene is built.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    GameObject* self = nullptr;
    Assets* assets = nullptr;
    // Queues `path` (absolute, "./relative" or "prefab:Name") for resolution after building.
    std::function<void(const std::string& path, const LoadContext& at, std::function<void(GameObject&)> assign)>
        deferReference;

    // Throws SceneError with where() in front of the message. Callers rely on it not returning:
    // readEnumIndex, for one, ends in this call and has no return after it.
    [[noreturn]] void fail(const std::string& message) const;
    std::string where() const;
};

// Old object or component -> its copy, for instantiate.
struct Remap {
    // Filled while a hierarchy is copied and used once it is complete. A pointer with no entry was
    // not copied, so the codecs leave it as it is.
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

template <class T, class>
struct FieldCodec {
    // The condition is false for every T but depends on T, so it fires when a field type without a
    // codec is used, not when this header is parsed.
    static_assert(sizeof(T) == 0, "this field type cannot be described; see platform/scene/field_codec.hpp");
};

namespace detail {
// Fields that point at other objects: only these can be declared optional, and a required one
// left unset is a scene error.
template <class T>
struct HoldsReference : std::false_type {};
template <class T>
struct HoldsReference<Handle<T>> : std::true_type {};
// A list counts as a reference when its elements do, at any depth: a vector of vectors of handles
// gives true, a vector of int gives false.
template <class T>
struct HoldsReference<std::vector<T>> : HoldsReference<T> {};

template <class T>
bool pointsAtNothing(const Handle<T>& h) {
    return !h;
}
template <class T>
bool pointsAtNothing(const std::vector<T>& list) {
    // One unset element makes the whole list count as unset. An empty list gives false, as it has
    // no element to be missing.
    for (const T& e : list)
        if (pointsAtNothing(e)) return true;
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static void read(bool& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readBool(j, ctx, name); }
    static void remap(bool&, const Remap&) {}
};

template <>
struct FieldCodec<int> {
    static constexpr const char* name = "int";
    static void read(int& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readInt(j, ctx, name); }
    static void remap(int&, const Remap&) {}
};

template <>
struct FieldCodec<float> {
    static constexpr const char* name = "float";
    static void read(float& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readNumber(j, ctx); }
    static void remap(float&, const Remap&) {}
};

template <>
struct FieldCodec<double> {
    static constexpr const char* name = "float";
    // readNumber returns a float, so a double field gets a float's range and precision.
    static void read(double& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readNumber(j, ctx); }
    static void remap(double&, const Remap&) {}
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static void read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        v = detail::readString(j, ctx, name);
    }
    static void remap(std::string&, const Remap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* name = "int (enumeration)";
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        v = static_cast<T>(detail::readInt(j, ctx, name));
    }
    static void remap(T&, const Remap&) {}
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* name = "vector of 2 numbers";
    static void read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
        // readFloats writes through the address of x as if it began an array, so the components
        // must lie next to each other in this order. The same holds for the other vectors and for
        // Color.
        detail::readFloats(j, &v.x, 2, 2, name, ctx);
    }
    static void remap(Vec2&, const Remap&) {}
};

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* name = "vector of 3 numbers";
    static void read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
        detail::readFloats(j, &v.x, 3, 3, name, ctx);
    }
    static void remap(Vec3&, const Remap&) {}
};

template <>
struct FieldCodec<Vec4> {
    static constexpr const char* name = "vector of 4 numbers";
    static void read(Vec4& v, const nlohmann::json& j, LoadContext& ctx) {
        detail::readFloats(j, &v.x, 4, 4, name, ctx);
    }
    static void remap(Vec4&, const Remap&) {}
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static constexpr const char* name = "Euler angles (3 numbers)";
    static void read(Quat& q, const nlohmann::json& j, LoadContext& ctx) {
        // Read into a temporary, so q is left unchanged when the list is rejected.
        Vec3 e;
        detail::readFloats(j, &e.x, 3, 3, name, ctx);
        q = math::fromEuler(e);
    }
    static void remap(Quat&, const Remap&) {}
};

// Colours as [r, g, b] or [r, g, b, a], components 0..1.
template <>
struct FieldCodec<Color> {
    static constexpr const char* name = "colour (3 or 4 numbers)";
    static void read(Color& c, const nlohmann::json& j, LoadContext& ctx) {
        // Set first because a list of three leaves alpha unwritten: [1, 0, 0] ends up with alpha
        // 1, while [1, 0, 0, 0.5] replaces it with 0.5.
        c.a = 1;
        detail::readFloats(j, &c.r, 3, 4, name, ctx);
    }
    static void remap(Color&, const Remap&) {}
};

template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* name = "object reference (path)";
    static void read(Handle<T>& h, const nlohmann::json& j, LoadContext& ctx) {
        if (detail::isNull(j)) {
            h.reset();
            return;
        }
        std::string path = detail::readString(j, ctx, name);
        // A copy, because ctx has moved on to other fields by the time the assignment runs and a
        // failure must still name this one.
        LoadContext where = ctx;
        ctx.deferReference(path, ctx, [&h, where](GameObject& target) {
            // A path names an object, so the handle's type decides what is taken from it: the
            // object itself, its transform, or its component of type T.
            if constexpr (std::is_same_v<T, GameObject>) {
                h = &target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                h = &target.transform();
            } else {
                T* c = target.getComponent<T>();
                if (!c) where.fail("object '" + target.path() + "' has no component of the referenced type");
                h = c;
            }
        });
    }
    static void remap(Handle<T>& h, const Remap& r) {
        T* p = h.get();
        if (!p) return;
        // A target missing from the map lies outside the copy, so the handle goes on pointing at
        // the original.
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto it = r.objects.find(p); it != r.objects.end()) h = it->second;
        } else if constexpr (std::is_same_v<T, Transform>) {
            // A transform is a member of its object and not an entry in its component list, so its
            // copy is found through the owning object.
            if (auto it = r.objects.find(&p->gameObject()); it != r.objects.end()) h = &it->second->transform();
        } else {
            if (auto it = r.components.find(p); it != r.components.end()) h = dynamic_cast<T*>(it->second);
        }
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static constexpr const char* name = "asset name";
    static void read(AssetRef<T>& a, const nlohmann::json& j, LoadContext& ctx) {
        if (detail::isNull(j)) {
            a = {};
            return;
        }
        a.name = detail::readString(j, ctx, name);
        // An error from the asset lookup need not say which field asked, so it is thrown again as
        // a SceneError with the position. A null result gets its own message below.
        try {
            a.asset = ctx.assets->get<T>(a.name);
        } catch (const std::exception& e) {
            ctx.fail(std::string(T::kAssetKind) + " '" + a.name.substr(0, 60) + "': " + e.what());
        }
        if (!a.asset) ctx.fail(std::string("unknown ") + T::kAssetKind + " '" + a.name.substr(0, 60) + "'");
    }
    static void remap(AssetRef<T>&, const Remap&) {}
};

template <>
struct FieldCodec<MethodBinding> {
    static constexpr const char* name = "method binding {target, component, method, arg}";
    static void read(MethodBinding& b, const nlohmann::json& j, LoadContext& ctx);
    // Only the target needs redirecting, as component and method are names and apply to the copy
    // as well.
    static void remap(MethodBinding& b, const Remap& r) { FieldCodec<Handle<GameObject>>::remap(b.target, r); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "list";
    static void read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        size_t n = detail::readListSize(j, ctx, name);
        // Clearing first makes each element start from its default instead of keeping an old
        // value.
        v.clear();
        v.resize(n);  // element addresses must stay put for deferred references
        std::string field = ctx.field;
        for (size_t i = 0; i < n; ++i) {
            // Adds the index for messages: the third element of 'doors' is 'doors[2]', and a list
            // inside it gives 'doors[2][0]'. The plain name is put back after the loop so that
            // later messages carry no index.
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::read(v[i], detail::element(j, i), ctx);
        }
        ctx.field = field;
    }
    static void remap(std::vector<T>& v, const Remap& r) {
        for (auto& e : v) FieldCodec<T>::remap(e, r);
    }
};

}  // namespace platform
