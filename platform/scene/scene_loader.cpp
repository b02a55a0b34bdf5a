/*
 * Turns JSON scene and prefab descriptions into game objects in a World. A load runs in phases:
 * objects are built depth first from the scene file and then from its included parts, with
 * references only queued. The queue is then resolved by path and assigned, and last the built
 * components are checked. The queue, the root list and the list of built components are members
 * that the phases share, reset when the next load begins building. Resolving can itself build more
 * objects: a "prefab:" reference creates a template on first use, and the template's own
 * references join the same queue.
 */
#include "platform/scene/scene_loader.hpp"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/scene/data_file.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace platform {

namespace {
using nlohmann::json;

const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active", "position", "rotation",
                                           "scale", "components", "children", "prefab", "override"};
// No "children", "prefab" or "override" here: an override changes objects that exist and cannot
// alter the hierarchy. Its "components" is also shaped differently, a map from type to field
// values instead of a list.
const std::set<std::string> kOverrideKeys = {"name",     "tag",      "layer", "active",
                                             "position", "rotation", "scale", "components"};

// Objects inside objects, counting prefab instances inside prefabs (the game's deepest is 6).
constexpr int kMaxObjectDepth = 32;

Vec3 vec3(const json& j, const LoadContext& ctx) {
    Vec3 v;
    detail::readFloats(j, &v.x, 3, 3, "vector of 3 numbers", ctx);
    return v;
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {}

std::filesystem::path SceneLoader::assetPath(const char* folder, const std::string& name, const char* extension,
                                             const LoadContext& ctx) const {
    try {
        return assetFile(root_, folder, name, extension);
    } catch (const std::invalid_argument& e) {
        // Rethrown through the context so that the message also names the file and object that
        // asked for the asset.
        ctx.fail(e.what());
    }
}

const json& SceneLoader::readFile(const std::filesystem::path& file) {
    // Callers hold on to the returned reference while further files are read. That works because a
    // std::map never moves its elements when it grows. The right side of the assignment below is
    // evaluated first, so a read that throws leaves no empty entry behind.
    if (auto it = files_.find(file); it != files_.end()) return it->second;
    return files_[file] = readDataFile(file);
}

// Without an index file the list is empty, not an error, and buildIndex() then gives -1 for every
// name. build() does not consult the index, so a scene missing from it can still be loaded.
std::vector<std::string> SceneLoader::sceneNames() const {
    auto file = root_ / "scenes" / "index.json";
    if (!std::filesystem::exists(file)) return {};
    json j = readDataFile(file);
    try {
        return j.at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        throw SceneError(file.string() + ": expected {\"scenes\": [names in build order]}: " + e.what());
    }
}

int SceneLoader::buildIndex(const std::string& sceneName) const {
    auto names = sceneNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == sceneName) return static_cast<int>(i);
    return -1;
}

// The object's path is copied as it is now, so a caller that renames the object must refresh it.
// References read with this context start from `obj` when they are relative. They are queued
// without an owner or field, which readFields() fills in afterwards.
LoadContext SceneLoader::contextFor(GameObject& obj, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.objectPath = obj.path();
    ctx.self = &obj;
    ctx.assets = &obj.world().assets();
    GameObject* base = &obj;
    ctx.deferReference = [this, base](const std::string& path, const LoadContext& at,
                                      std::function<void(GameObject&)> assign) {
        pending_.push_back({path, base, at, std::move(assign)});
    };
    return ctx;
}

std::vector<GameObject*> SceneLoader::build(World& world, const std::string& sceneName) {
    LoadContext top;
    top.file = (root_ / "scenes").string();
    auto file = assetPath("scenes", sceneName, ".json", top);
    if (!std::filesystem::exists(file))
        throw SceneError(file.string() + ": no such scene '" + excerpt(sceneName) + "'");
    const json& doc = readFile(file);
    top.file = file.string();
    if (!doc.is_object()) top.fail("a scene file holds an object with an \"objects\" list");
    for (auto& [key, _] : doc.items())
        if (key != "objects" && key != "include") top.fail("unknown key '" + excerpt(key) + "'");
    if (!doc.contains("objects") || !doc["objects"].is_array()) top.fail("a scene needs an \"objects\" list");
    // A load that ended in an exception may have left these filled with pointers to its own
    // objects, so they are emptied before anything new is built.
    pending_.clear();
    fieldsRead_.clear();
    built_.clear();
    sceneRoots_.clear();
    buildRoots(world, doc["objects"], top.file);
    // A scene may be split into several files (the level, the day cycle, ...); their objects follow
    // in the order listed and may refer to each other.
    if (doc.contains("include")) {
        top.field = "include";
        if (!doc["include"].is_array()) top.fail("\"include\" lists scene part files");
        for (const auto& inc : doc["include"]) {
            if (!inc.is_string()) top.fail("\"include\" lists scene part files by name");
            auto part = assetPath("scenes", inc.get<std::string>(), "", top);
            LoadContext pctx;
            pctx.file = part.string();
            if (!std::filesystem::is_regular_file(part))
                top.fail("included file '" + excerpt(inc.get<std::string>()) + "' does not exist");
            // The size check makes "objects" the only key allowed, so a part cannot have an
            // "include" of its own and parts do not nest.
            const json& pdoc = readFile(part);
            if (!pdoc.is_object() || !pdoc.contains("objects") || !pdoc["objects"].is_array() || pdoc.size() != 1)
                pctx.fail("a scene part holds exactly an \"objects\" list");
            buildRoots(world, pdoc["objects"], pctx.file);
        }
    }
    // References are resolved once everything exists; assigning one may queue no more.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, not a reference: resolving a "prefab:" path may build a template whose
        // references are appended to pending_, which can move its elements while resolve() still
        // reads the path and context. The loop compares with the current size, so those additions
        // are resolved too.
        Pending p = pending_[i];
        GameObject* target = resolve(world, p);
        p.assign(*target);
    }
    pending_.clear();
    fieldsRead_.clear();
    // Has to follow the loop above, as a required reference stays unset until it is assigned.
    // Components of templates built during that loop are in the list as well.
    checkBuiltComponents();
    return sceneRoots_;
}

// Every component of the load checks what it was given, after overrides and references: a
// reference it declares required must be set (one that may stay unset is declared optional in
// its description), then the component's own checks.
void SceneLoader::checkBuiltComponents() {
    // Taken into a local so that built_ is already empty if a check below throws.
    auto built = std::move(built_);
    built_.clear();
    for (const auto& [c, file] : built) {
        LoadContext ctx;
        ctx.file = file;
        ctx.objectPath = c->gameObject().path();
        ctx.component = c->typeName();
        if (const ComponentType* type = Registry::instance().typeOf(*c))
            for (const FieldInfo& f : type->fields) {
                // The order of the tests matters: `unset` is only meant for references, so it must
                // not be called before `reference` is known to be true.
                if (!f.reference || f.optional || !f.unset(*c)) continue;
                ctx.field = f.name;
                ctx.fail(
                    "required reference is not set (the component declares it required; mark it optional if it may "
                    "stay unset)");
            }
        auto problem = c->checkFields();
        if (!problem) continue;
        ctx.field = problem->field;
        ctx.fail(problem->problem);
    }
}

// Roots of the scene and its parts collect in one list, which is where resolve() starts absolute
// paths. Two roots with the same name in different files therefore make a reference to that name
// ambiguous.
void SceneLoader::buildRoots(World& world, const json& objects, const std::string& file) {
    for (size_t i = 0; i < objects.size(); ++i)
        sceneRoots_.push_back(&buildObject(world, objects[i], nullptr, file, "objects[" + std::to_string(i) + "]", 0));
}

// An instance is first built completely from its prefab file, then changed in layers: its own
// keys, further components, further children, and overrides last. Because of that order an
// override path can also reach children the instance itself added.
GameObject& SceneLoader::buildObject(World& world, const json& j, Transform* parent, const std::string& file,
                                     const std::string& place, int depth) {
    LoadContext ctx;
    ctx.file = file;
    // Until it has a name, an object is known by its place in the file.
    ctx.objectPath = parent ? parent->gameObject().path() + "/" + place : place;
    // Depths 0 to 31 pass. An instance uses up a level for the same object: for one at the scene
    // root, the prefab's top object is at depth 1 and that object's children at 2, while children
    // listed on the instance itself are at 1.
    if (depth >= kMaxObjectDepth)
        ctx.fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels (children and prefabs)");
    if (!j.is_object()) ctx.fail("expected an object description, found " + std::string(j.type_name()));
    for (auto& [key, _] : j.items())
        if (!kObjectKeys.count(key)) ctx.fail("unknown key '" + excerpt(key) + "'");
    if (j.contains("name")) checkName(j["name"], ctx);

    GameObject* objPtr = nullptr;
    bool instance = j.contains("prefab");
    if (instance) {
        ctx.field = "prefab";
        if (!j["prefab"].is_string()) ctx.fail("\"prefab\" must name a prefab");
        std::string prefab = j["prefab"].get<std::string>();
        // The stack holds the prefabs being built right now, not all that were used. If A contains
        // B and B contains A, the stack is [A, B] when A turns up again and the load stops. Two
        // sibling instances of A are fine, since the first is popped before the second starts.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab) != prefabStack_.end())
            ctx.fail("prefab '" + prefab + "' contains itself");
        auto pfile = assetPath("prefabs", prefab, ".json", ctx);
        if (!std::filesystem::is_regular_file(pfile))
            ctx.fail("unknown prefab '" + prefab + "' (no " + pfile.string() + ")");
        prefabStack_.push_back(prefab);
        objPtr = &buildObject(world, readFile(pfile), parent, pfile.string(), place, depth + 1);
        prefabStack_.pop_back();
        // An unnamed instance is called after the prefab it names, whatever name the prefab file
        // gives its top object.
        if (!j.contains("name")) objPtr->setName(prefab);
    } else {
        if (!j.contains("name")) ctx.fail("an object needs a \"name\"");
        // The template mark is handed down from the parent, so everything built below a template's
        // holder becomes part of the template.
        objPtr =
            &world.createDetached(j["name"].get<std::string>(), parent, parent && parent->gameObject().isTemplate());
    }
    GameObject& obj = *objPtr;
    applyObjectKeys(obj, j, file, instance);
    if (j.contains("components")) addComponents(obj, j["components"], file);
    if (j.contains("children")) {
        if (!j["children"].is_array()) contextFor(obj, file).fail("\"children\" must be a list");
        const json& children = j["children"];
        for (size_t i = 0; i < children.size(); ++i)
            buildObject(world, children[i], &obj.transform(), file, "children[" + std::to_string(i) + "]", depth + 1);
    }
    if (j.contains("override")) {
        if (!instance) contextFor(obj, file).fail("\"override\" only applies to a prefab instance");
        applyOverrides(obj, j["override"], file);
    }
    return obj;
}

// Names are path steps: "/" would split one, and an empty one could never be found.
void SceneLoader::checkName(const json& name, LoadContext ctx) {
    // `ctx` is a copy, so setting the field here does not change the caller's context.
    ctx.field = "name";
    if (!name.is_string()) ctx.fail("\"name\" must be a string");
    const std::string& n = name.get_ref<const std::string&>();
    if (n.empty() || n.find('/') != std::string::npos)
        ctx.fail("'" + excerpt(n) + "' is not an object name (it must be non-empty and without \"/\")");
}

// Used for objects, instances and overrides alike. A key that is absent leaves the current value
// alone, which is how an instance keeps what its prefab set.
void SceneLoader::applyObjectKeys(GameObject& obj, const json& j, const std::string& file, bool) {
    LoadContext ctx = contextFor(obj, file);
    if (j.contains("name")) {
        checkName(j["name"], ctx);
        obj.setName(j["name"].get<std::string>());
    }
    // The name may just have changed; later messages should show the new path.
    ctx.objectPath = obj.path();
    if (j.contains("tag")) {
        ctx.field = "tag";
        if (!j["tag"].is_string()) ctx.fail("\"tag\" must be a string");
        obj.setTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
        ctx.field = "layer";
        const json& layer = j["layer"];
        // The range is tested at full width before the value is narrowed to int: 4294967296 is
        // refused here, where a plain conversion could turn it into 0. Unsigned values are
        // compared as unsigned so that a huge one cannot appear negative. A value written as 3.0
        // is not an integer and is refused too.
        if (!layer.is_number_integer() ||
            (layer.is_number_unsigned() ? layer.get<std::uint64_t>() > 31
                                        : layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31))
            ctx.fail("\"layer\" must be a whole number from 0 to 31");
        obj.setLayer(layer.get<int>());
    }
    if (j.contains("active")) {
        ctx.field = "active";
        if (!j["active"].is_boolean()) ctx.fail("\"active\" must be true or false");
        obj.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) {
        ctx.field = "position";
        obj.transform().setLocalPosition(vec3(j["position"], ctx));
    }
    if (j.contains("rotation")) {
        ctx.field = "rotation";
        obj.transform().setLocalEulerAngles(vec3(j["rotation"], ctx));
    }
    if (j.contains("scale")) {
        ctx.field = "scale";
        Vec3 scale = vec3(j["scale"], ctx);
        // A zero scale collapses the object and a negative one mirrors it, turning its faces and
        // colliders inside out; hide an object with "active": false instead.
        if (!(scale.x > 0 && scale.y > 0 && scale.z > 0)) ctx.fail("every scale must be above 0");
        obj.transform().setLocalScale(scale);
    }
}

void SceneLoader::addComponents(GameObject& obj, const json& list, const std::string& file) {
    LoadContext ctx = contextFor(obj, file);
    if (!list.is_array()) ctx.fail("\"components\" must be a list");
    for (const auto& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
            ctx.fail("each component needs a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = Registry::instance().find(typeName);
        ctx.component = typeName;
        if (!type) ctx.fail("unknown component type '" + typeName + "'");
        Component& c = Registry::instance().addTo(obj, *type);
        // Recorded with the file that added the component. A later complaint names that file even
        // if the bad value came from an override in another one.
        built_.emplace_back(&c, file);
        readFields(c, *type, cj, ctx);
    }
}

// Keys arrive in alphabetical order, as nlohmann::json sorts them, not in the order written, so
// reading one field must not depend on another having been read. "type" and "enabled" are taken
// before the lookup, so a described field with either name would never be reached.
void SceneLoader::readFields(Component& c, const ComponentType& type, const json& j, LoadContext ctx) {
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        ctx.field = key;
        if (key == "enabled") {
            if (!value.is_boolean()) detail::wrongType(ctx, "bool", value);
            c.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type.field(key);
        if (!f) ctx.fail("unknown field (component '" + type.name + "' has no field '" + key + "')");
        // A field read again (an instance overriding its prefab) replaces the references read
        // before: they point into storage the new value may have freed, and they are not wanted.
        if (!fieldsRead_.insert({&c, key}).second)
            std::erase_if(pending_, [&c, &field = key](const Pending& p) { return p.owner == &c && p.field == field; });
        // Measured after the erase above, which may have shortened the queue. Whatever the read
        // appends from here on, possibly several entries for a list, belongs to this field and is
        // marked so below.
        size_t before = pending_.size();
        try {
            f->read(c, value, ctx);
        } catch (const nlohmann::json::exception& e) {
            ctx.fail(e.what());
        }
        for (size_t i = before; i < pending_.size(); ++i) {
            pending_[i].owner = &c;
            pending_[i].field = key;
        }
    }
}

// Overrides are applied one at a time in sorted key order, and a rename takes effect at once, so
// later paths have to use the new name.
void SceneLoader::applyOverrides(GameObject& root, const json& overrides, const std::string& file) {
    LoadContext ctx = contextFor(root, file);
    if (!overrides.is_object()) ctx.fail("\"override\" maps paths inside the prefab to changes");
    for (auto& [path, change] : overrides.items()) {
        GameObject* target = &root;
        if (!path.empty() && path != ".") {
            Transform* t = root.transform().find(path);
            if (!t) ctx.fail("override names '" + path + "', which the prefab does not have");
            target = &t->gameObject();
        }
        // Built for the target, not the instance root, so a relative reference among the new
        // values starts at the object being overridden.
        LoadContext tctx = contextFor(*target, file);
        if (!change.is_object()) tctx.fail("an override is an object of changes");
        for (auto& [key, _] : change.items())
            if (!kOverrideKeys.count(key)) tctx.fail("unknown key '" + key + "' in override");
        applyObjectKeys(*target, change, file, true);
        if (!change.contains("components")) continue;
        const json& comps = change["components"];
        if (!comps.is_object()) tctx.fail("override \"components\" maps component types to field values");
        for (auto& [typeName, fields] : comps.items()) {
            const ComponentType* type = Registry::instance().find(typeName);
            tctx.component = typeName;
            if (!type) tctx.fail("unknown component type '" + typeName + "'");
            Component* c = nullptr;
            // The registry hands out one ComponentType per class, so comparing pointers matches
            // the exact type and not a derived one. If the object has several of that type, only
            // the first can be overridden.
            for (const auto& existing : target->components())
                if (Registry::instance().typeOf(*existing) == type) {
                    c = existing.get();
                    break;
                }
            if (!c) tctx.fail("the prefab object has no component '" + typeName + "' to override");
            if (!fields.is_object()) tctx.fail("expected field values");
            readFields(*c, *type, fields, tctx);
        }
    }
}

GameObject& SceneLoader::prefabTemplate(World& world, const std::string& name, const LoadContext& ctx) {
    if (auto it = templates_.find(name); it != templates_.end()) return *it->second;
    auto pfile = assetPath("prefabs", name, ".json", ctx);
    if (!std::filesystem::is_regular_file(pfile)) ctx.fail("unknown prefab '" + name + "'");
    // Templates live outside the scene: never found, never woken; instantiate copies them.
    GameObject& holder = world.createDetached(name + " (template)", nullptr, true);
    // The holder counts as level 0, hence depth 1. It exists to pass on the template mark, and the
    // template is detached before the holder is destroyed so that it does not go with it.
    GameObject& t = buildObject(world, readFile(pfile), &holder.transform(), pfile.string(), "prefab:" + name, 1);
    t.transform().setParent(nullptr, false);
    world.destroy(holder);
    // The build above only queued the template's references. A prefab that refers to itself with
    // "prefab:" therefore does not recurse: by the time that reference is resolved, the template
    // is found here.
    templates_[name] = &t;
    return t;
}

// Follows a path one name at a time. "Level/Door" looks for Level among the scene roots, then Door
// among its children; "../Door" goes from the referring object to its parent, then to that
// parent's child Door. The result is never null, as every miss fails the load.
GameObject* SceneLoader::resolve(World& world, const Pending& p) {
    const LoadContext& ctx = p.ctx;
    std::string_view path = p.path;
    if (path.rfind("prefab:", 0) == 0) return &prefabTemplate(world, std::string(path.substr(7)), ctx);

    auto childNamed = [&](const std::vector<Transform*>& list, std::string_view name) -> GameObject* {
        GameObject* hit = nullptr;
        // Keeps looking after a hit, because a second object of the same name must be an error and
        // not a silent choice of the first.
        for (Transform* t : list) {
            if (t->gameObject().name() != name) continue;
            if (hit)
                ctx.fail("reference '" + excerpt(p.path) + "' is ambiguous: more than one '" + excerpt(name) + "'");
            hit = &t->gameObject();
        }
        return hit;
    };

    GameObject* cur = nullptr;
    // Decided once from the start of the path. In an absolute path "." and ".." get no special
    // treatment and are looked up as names.
    bool relative = path == "." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "..";
    if (relative) cur = p.base;
    bool first = true;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips the gaps left by doubled, leading or trailing slashes, so "A//B" means "A/B". A
        // path with nothing but slashes ends as an empty reference.
        if (part.empty()) continue;
        if (relative && part == ".") continue;
        if (relative && part == "..") {
            // A template's top object has no parent either, so a reference inside a template
            // cannot climb out of it.
            Transform* up = cur->transform().parent();
            if (!up) ctx.fail("reference '" + excerpt(p.path) + "' leaves the scene root");
            cur = &up->gameObject();
            continue;
        }
        GameObject* next = nullptr;
        if (!relative && first) {
            std::vector<Transform*> roots;
            for (GameObject* r : sceneRoots_) roots.push_back(&r->transform());
            next = childNamed(roots, part);
        } else {
            next = childNamed(cur->transform().children(), part);
        }
        first = false;
        if (!next) ctx.fail("unresolved reference '" + excerpt(p.path) + "': no object '" + excerpt(part) + "'");
        cur = next;
    }
    if (!cur) ctx.fail("empty reference");
    return cur;
}

}  // namespace platform
