#include "platform/scene/registry.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

namespace platform {

// ---- messages -------------------------------------------------------------------------------

std::string LoadContext::where() const {
    std::string w = file;
    if (!objectPath.empty()) w += ": object '" + objectPath + "'";
    if (!component.empty()) w += ", component '" + component + "'";
    if (!field.empty()) w += ", field '" + field + "'";
    return w;
}

void LoadContext::fail(const std::string& message) const { throw SceneError(where() + ": " + message); }

namespace detail {
void wrongType(const LoadContext& ctx, const char* expected, const nlohmann::json& j) {
    ctx.fail(std::string("expected ") + expected + ", found " + j.type_name() + " " + j.dump());
}

float readNumber(const nlohmann::json& j, const LoadContext& ctx) {
    if (!j.is_number()) wrongType(ctx, "number", j);
    return j.get<float>();
}

void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what,
                const LoadContext& ctx) {
    int n = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (n < minCount || n > maxCount) wrongType(ctx, what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) wrongType(ctx, what, j);
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
}
}  // namespace detail

// ---- method bindings -----------------------------------------------------------------------

namespace {
MethodArg argFromJson(const nlohmann::json& j, const LoadContext& ctx) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    detail::wrongType(ctx, "argument (bool, number or string)", j);
}
}  // namespace

void FieldCodec<MethodBinding>::read(MethodBinding& b, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) detail::wrongType(ctx, name, j);
    for (auto& [key, _] : j.items())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            ctx.fail("unknown key '" + key + "' in method binding");
    if (!j.contains("target") || !j["target"].is_string()) ctx.fail("method binding needs a \"target\" path");
    if (!j.contains("method") || !j["method"].is_string()) ctx.fail("method binding needs a \"method\" name");
    b.component = j.value("component", std::string());
    b.method = j["method"].get<std::string>();
    b.arg = j.contains("arg") ? argFromJson(j["arg"], ctx) : MethodArg{};
    LoadContext where = ctx;
    std::string component = b.component, method = b.method;
    ctx.deferReference(j["target"].get<std::string>(), ctx, [&b, where, component, method](GameObject& target) {
        b.target = &target;
        for (const auto& c : target.components()) {
            const ComponentType* t = Registry::instance().typeOf(*c);
            if (t && (component.empty() || t->name == component) && t->method(method)) return;
        }
        where.fail("object '" + target.path() + "' has no " + (component.empty() ? "component" : "'" + component + "'") +
                   " with a bindable method '" + method + "'");
    });
}

bool MethodBinding::invoke() const {
    GameObject* obj = target.get();
    if (!obj) return false;
    for (const auto& c : obj->components()) {
        const ComponentType* t = Registry::instance().typeOf(*c);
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
    return nullptr;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* Registry::typeOf(const Component& c) const {
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

const std::string& Registry::nameOf(const Component& c) const {
    if (const ComponentType* t = typeOf(c)) return t->name;
    static thread_local std::string raw;
    raw = typeid(c).name();
    return raw;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : byName_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

Component& Registry::addTo(GameObject& obj, const ComponentType& type) {
    return obj.attach(type.create(), type.callbacks);
}

namespace {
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
        root->transform().setPositionAndRotation(original.transform().position(), original.transform().rotation());
        root->transform().setLocalScale(original.transform().lossyScale());
    }
    for (auto& [c, type] : made)
        for (const auto& f : type->fields) f.remap(*c, remap);
    return *root;
}

bool Registry::callMethod(GameObject& obj, std::string_view method, const MethodArg& arg) {
    bool any = false;
    std::vector<Handle<Component>> comps;
    for (const auto& c : obj.components()) comps.emplace_back(c.get());
    for (auto& h : comps) {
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
