/*
 * Reads scene values from JSON with type and range checks, and keeps the table of component types
 * through which components are found, created, copied and called by name. Types are collected by
 * add and addBase, and the next find or typeOf merges inherited members into them. A method
 * binding is checked against that table when its target is resolved, then looked up by name again
 * at each invoke. Cloning takes two passes: cloneInto copies objects and field values while
 * filling a Remap, then cloneHierarchy redirects the references that point into the copy.
 */
#include "platform/scene/registry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>

#include "platform/scene/field_codec.hpp"
#include "platform/scene/world.hpp"

namespace platform {

// ---- messages -------------------------------------------------------------------------------

std::string LoadContext::where() const {
    // Empty parts are left out, so the text grows with what is known: "a.json", then "a.json:
    // object 'A/B', component 'Door', field 'speed'".
    std::string w = file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ", component '" + component + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& message) const {
    throw SceneError(where() + ": " + message);
}

namespace detail {
// A value from data as a message shows it: scalars as written (long strings cut), containers by
// their size, so a message never serialises unbounded input.
std::string shown(const nlohmann::json& j) {
    constexpr size_t kShown = 60;
    if (j.is_array()) return "array of " + std::to_string(j.size());
    if (j.is_object()) return "object of " + std::to_string(j.size()) + " keys";
    if (j.is_string() && j.get_ref<const std::string&>().size() > kShown)
        return nlohmann::json(j.get_ref<const std::string&>().substr(0, kShown)).dump() + "...";
    return j.dump();
}

void wrongType(const LoadContext& ctx, const char* expected, const nlohmann::json& j) {
    ctx.fail(std::string("expected ") + expected + ", found " + j.type_name() + " " + shown(j));
}

bool isNull(const nlohmann::json& j) {
    return j.is_null();
}

bool readBool(const nlohmann::json& j, const LoadContext& ctx, const char* what) {
    if (!j.is_boolean()) wrongType(ctx, what, j);
    return j.get<bool>();
}

int readInt(const nlohmann::json& j, const LoadContext& ctx, const char* what) {
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and is
    // rejected here.
    if (!j.is_number_integer()) wrongType(ctx, what, j);
    // Unsigned values are compared as unsigned, since one beyond the signed 64-bit range would
    // turn negative if read as signed. 2147483647 passes and 2147483648 fails, where a plain
    // get<int> would narrow it silently.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                     j.get<std::int64_t>() > std::numeric_limits<int>::max())
        ctx.fail("number " + shown(j) + " is out of range for an int");
    return j.get<int>();
}

std::string readString(const nlohmann::json& j, const LoadContext& ctx, const char* what) {
    if (!j.is_string()) wrongType(ctx, what, j);
    return j.get<std::string>();
}

std::size_t readListSize(const nlohmann::json& j, const LoadContext& ctx, const char* what) {
    if (!j.is_array()) wrongType(ctx, what, j);
    return j.size();
}

const nlohmann::json& element(const nlohmann::json& list, std::size_t i) {
    return list[i];
}

// Numbers beyond a float's range would arrive as infinities.
float readNumber(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_number()) wrongType(ctx, "number", j);
    double v = j.get<double>();
    // The comparison is negated so that NaN, which compares false with everything, is refused too.
    // The check is made on the double, before narrowing could produce an infinity.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) ctx.fail("number " + shown(j) + " is out of range");
    return static_cast<float>(v);
}

void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what,
                const LoadContext& ctx) {
    // Anything but an array becomes -1 and so fails the minimum below. The size is capped before
    // the cast so that a huge list cannot overflow the int.
    int n = j.is_array() ? static_cast<int>(std::min<size_t>(j.size(), 1u << 20)) : -1;
    if (n < minCount || n > maxCount) wrongType(ctx, what, j);
    for (int i = 0; i < n; ++i) {
        // Checked here although readNumber checks as well, so that the message names the whole
        // expected shape and not just "number". Elements before the bad one have already been
        // written to out.
        if (!j[static_cast<size_t>(i)].is_number()) wrongType(ctx, what, j);
        out[i] = readNumber(j[static_cast<size_t>(i)], ctx);
    }
}

int readEnumIndex(const nlohmann::json& j, const LoadContext& ctx, const char* const* names, std::size_t count) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i >= 0 && i < static_cast<int>(count)) return i;
    } else if (j.is_string()) {
        for (std::size_t i = 0; i < count; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<int>(i);
    }
    // Reached by an unknown name, by a number the check above turned down, and by a value of any
    // other kind.
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) choices += (choices.empty() ? "" : ", ") + std::string(names[i]);
    ctx.fail("expected one of " + choices + " (or its number 0.." + std::to_string(count - 1) + "), got " + j.dump());
}

// With remapBindings, lets code that sees only the forward declarations handle binding lists
// without including the full codecs.
void readBindings(std::vector<MethodBinding>& list, const nlohmann::json& j, LoadContext& ctx) {
    FieldCodec<std::vector<MethodBinding>>::read(list, j, ctx);
}

void remapBindings(std::vector<MethodBinding>& list, const Remap& r) {
    FieldCodec<std::vector<MethodBinding>>::remap(list, r);
}
}  // namespace detail

// ---- method bindings -----------------------------------------------------------------------

namespace {
MethodArg argFromJson(const nlohmann::json& j, const LoadContext& ctx) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the general number test, which integers pass too: 3 becomes an int argument
    // and 3.0 a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    detail::wrongType(ctx, "argument (bool, number or string)", j);
}
}  // namespace

void FieldCodec<MethodBinding>::read(MethodBinding& b, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) detail::wrongType(ctx, name, j);
    // Unknown keys are refused so that a misspelt optional key, such as "agr" for "arg", is
    // reported and not silently ignored.
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            ctx.fail("unknown key '" + key + "' in method binding");
    if (!j.contains("target") || !j["target"].is_string()) ctx.fail("method binding needs a \"target\" path");
    if (!j.contains("method") || !j["method"].is_string()) ctx.fail("method binding needs a \"method\" name");
    if (j.contains("component") && !j["component"].is_string())
        ctx.fail("\"component\" of a method binding names a component type");
    b.component = j.value("component", std::string());
    b.method = j["method"].get<std::string>();
    b.arg = j.contains("arg") ? argFromJson(j["arg"], ctx) : MethodArg{};
    // The closure runs after this call has returned, so it owns copies of the position and names.
    // The binding itself is captured by reference and must not move before then.
    LoadContext where = ctx;
    std::string component = b.component, method = b.method;
    ctx.deferReference(j["target"].get<std::string>(), ctx, [&b, where, component, method](GameObject& target) {
        b.target = &target;
        for (const auto& c : target.components()) {
            const ComponentType* t = Registry::instance().typeOf(*c);
            // Without a component name, the first registered component that has the method
            // satisfies the check. Failing here reports a bad binding at load and not when it is
            // first invoked.
            if (t && (component.empty() || t->name == component) && t->method(method)) return;
        }
        where.fail("object '" + target.path() + "' has no " +
                   (component.empty() ? "component" : "'" + component + "'") + " with a bindable method '" + method +
                   "'");
    });
}

bool MethodBinding::invoke() const {
    GameObject* obj = target.get();
    if (!obj) return false;
    for (const auto& c : obj->components()) {
        const ComponentType* t = Registry::instance().typeOf(*c);
        // Skips components that are unregistered, no longer alive or of another type than the one
        // named. The first one left that has the method is called, and the search ends there.
        if (!t || !c->alive() || (!component.empty() && t->name != component)) continue;
        if (const MethodInfo* m = t->method(method)) {
            m->call(*c, arg);
            return true;
        }
    }
    return false;
}

// ---- registry ------------------------------------------------------------------------------

const FieldInfo* ComponentType::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    // Setters come second, so a method hides a setter of the same name.
    for (const auto& m : setters)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::add(ComponentType type, std::type_index base) {
    // The first registration of a name wins, and a repeated one is dropped without an error.
    if (byName_.count(type.name)) return;
    Entry& e = entries_.emplace_back(Entry{std::move(type), base});
    // The maps keep the entry's address, so entries_ must not move its elements when it grows.
    byName_[e.type.name] = &e;
    byType_[e.type.type] = &e;
    unsettled_ = true;
}

void Registry::addBase(ComponentType type, std::type_index base) {
    if (bases_.count(type.type)) return;
    Entry& e = entries_.emplace_back(Entry{std::move(type), base});
    bases_[e.type.type] = &e;
    unsettled_ = true;
}

// Puts each type's inherited fields and methods before its own. A member redeclared in the
// derived class hides the base's.
void Registry::settle() const {
    if (!unsettled_) return;
    // Each entry is merged once and then skipped, so a base must be registered before the first
    // lookup that settles a type derived from it.
    unsettled_ = false;
    for (Entry& e : entries_) settle(e);
}

void Registry::settle(Entry& e) const {
    if (e.settled) return;
    // Marked before the recursion, so an entry reached again through its own bases returns at
    // once.
    e.settled = true;
    Entry* base = nullptr;
    if (auto it = byType_.find(e.base); it != byType_.end())
        base = it->second;
    else if (auto b = bases_.find(e.base); b != bases_.end())
        base = b->second;
    if (!base) return;  // an engine base with nothing described
    // The base goes first so that its lists already hold what it inherited, which brings in
    // members from every described ancestor in the chain.
    settle(*base);
    // With inherited members a and b and own members b and c, the base's b is skipped and the
    // result is a, own b, c.
    auto inherit = [](auto& own, const auto& inherited) {
        std::decay_t<decltype(own)> all;
        for (const auto& m : inherited)
            if (std::none_of(own.begin(), own.end(), [&](const auto& o) { return o.name == m.name; })) all.push_back(m);
        all.insert(all.end(), own.begin(), own.end());
        own = std::move(all);
    };
    inherit(e.type.fields, base->type.fields);
    inherit(e.type.methods, base->type.methods);
    inherit(e.type.setters, base->type.setters);
}

const ComponentType* Registry::find(std::string_view name) const {
    settle();
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second->type;
}

const ComponentType* Registry::typeOf(const Component& c) const {
    settle();
    // Matches the object's exact dynamic type. A class derived from a registered one but not
    // registered itself gives null.
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : &it->second->type;
}

const std::string& Registry::nameOf(const Component& c) const {
    if (const ComponentType* t = typeOf(c)) return t->name;
    // Holds the name so that a reference can be returned. It is overwritten by the next call for
    // an unregistered component on the same thread.
    static thread_local std::string raw;
    raw = typeid(c).name();
    return raw;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    // Sorted so that the output does not depend on the map's order. Types given to addBase are not
    // listed, as they are kept in bases_.
    std::sort(out.begin(), out.end());
    return out;
}

Component& Registry::addTo(GameObject& obj, const ComponentType& type) {
    return obj.attach(type.create(), type.callbacks);
}

namespace {
// Copies one object and then its children, depth first. Copied fields still refer to the originals
// on return; remap and made collect what the caller needs to redirect them.
void cloneInto(World& world, const GameObject& src, Transform* parent, Remap& remap,
               std::vector<std::pair<Component*, const ComponentType*>>& made, GameObject*& out) {
    GameObject& copy = world.createDetached(src.name(), parent, false);
    copy.setTag(src.tag());
    copy.setLayer(src.layer());
    copy.setActive(src.activeSelf());
    const Transform& st = src.transform();
    copy.transform().setLocalPosition(st.localPosition());
    copy.transform().setLocalRotation(st.localRotation());
    copy.transform().setLocalScale(st.localScale());
    remap.objects[&src] = &copy;
    for (const auto& c : src.components()) {
        if (!c->alive()) continue;
        const ComponentType* type = Registry::instance().typeOf(*c);
        // Without a type there is no way to create the component or list its fields, so it is
        // logged and left out while the rest of the copy goes on.
        if (!type) {
            world.log().error("cannot copy unregistered component on '" + src.path() + "'");
            continue;
        }
        Component& nc = Registry::instance().addTo(copy, *type);
        for (const auto& f : type->fields) f.copy(nc, *c);
        nc.setEnabled(c->enabled());
        remap.components[c.get()] = &nc;
        made.emplace_back(&nc, type);
    }
    for (const Transform* child : st.children()) {
        // Only the topmost copy is handed back to the caller; child copies are reached through
        // their parent transform.
        GameObject* ignored = nullptr;
        cloneInto(world, child->gameObject(), &copy.transform(), remap, made, ignored);
    }
    out = &copy;
}
}  // namespace

GameObject& Registry::cloneHierarchy(World& world, const GameObject& original, Transform* parent) {
    Remap remap;
    std::vector<std::pair<Component*, const ComponentType*>> made;
    GameObject* root = nullptr;
    cloneInto(world, original, parent, remap, made, root);
    // World values of the template, under the new parent.
    if (!parent) {
        // cloneInto copied local values, which are relative to the original's parent. A copy
        // without a parent has nothing above it, so the original's world values take their place.
        // Under a given parent the local values stay.
        root->transform().setPositionAndRotation(original.transform().position(), original.transform().rotation());
        root->transform().setLocalScale(original.transform().lossyScale());
    }
    // Runs after the whole hierarchy is copied, because a field may refer to an object or
    // component that the walk reaches later.
    for (auto& [c, type] : made)
        for (const auto& f : type->fields) f.remap(*c, remap);
    return *root;
}

// Unlike MethodBinding::invoke, calls the method on each component that has it. Returns true once
// one was found, whatever its call does.
bool Registry::callMethod(GameObject& obj, std::string_view method, const MethodArg& arg) {
    bool any = false;
    // A snapshot, as a method may add or remove components; on the stack for the usual few, since
    // clip events call methods many times a second.
    constexpr size_t kOnStack = 16;
    std::array<Handle<Component>, kOnStack> onStack;
    std::vector<Handle<Component>> onHeap;
    const auto& all = obj.components();
    std::span<Handle<Component>> comps;
    // Up to 16 components use the array on the stack; the 17th makes the list go to the heap.
    if (all.size() <= kOnStack) {
        comps = std::span(onStack).first(all.size());
    } else {
        onHeap.resize(all.size());
        comps = onHeap;
    }
    for (size_t i = 0; i < all.size(); ++i) comps[i] = all[i].get();
    for (auto& h : comps) {
        // A handle that has become null since the snapshot, for instance through an earlier method
        // in this loop, is passed over.
        if (!h) continue;
        const ComponentType* t = typeOf(*h);
        if (const MethodInfo* m = t ? t->method(method) : nullptr) {
            any = true;
            obj.world().guarded(*h, m->name.c_str(), [&] { m->call(*h, arg); });
        }
    }
    return any;
}

}  // namespace platform
