/*
 * Holds the objects of a running world and drives them through waking, per-frame callbacks,
 * destruction and scene changes. A component is woken, goes live, is started by flushStarts and
 * then joins the per-frame lists; going dead takes it out again. frame fixes the order of these
 * steps and carries out queued destruction and scene changes at its end. Destroyed objects move to
 * graveyards and vacated list slots point at idle_, since a running walk may still read them;
 * freeGraveyard clears up when no walk is active. While waking is suspended, hierarchies are built
 * without callbacks.
 */
#include "platform/scene/world.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/scene/assets.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/scene_loader.hpp"

namespace platform {

namespace {
struct SystemFactory {
    FrameOrder place;
    std::function<std::unique_ptr<System>(World&)> make;
};
// Built on first use, so registration works even during static initialisation, whatever order the
// program's files are initialised in.
std::vector<SystemFactory>& systemFactories() {
    static std::vector<SystemFactory> list;
    return list;
}
// Any value other than kFixedUpdate and kUpdate maps to 2, so pass just one of the three list
// bits.
constexpr int listIndex(CallbackBits b) {
    return b == kFixedUpdate ? 0 : b == kUpdate ? 1 : 2;
}
// Counts walks in progress and does not merely flag them, so an inner walk that ends does not
// release the lists of an outer one. The destructor lowers the count on an exception too.
struct Walking {
    explicit Walking(int& count) : count(count) { ++count; }
    ~Walking() { --count; }
    Walking(const Walking&) = delete;
    Walking& operator=(const Walking&) = delete;
    int& count;
};
}  // namespace

void registerSystem(FrameOrder place, std::function<std::unique_ptr<System>(World&)> factory) {
    auto& list = systemFactories();
    list.push_back({place, std::move(factory)});
    // The stable sort keeps systems that share a place in the order they were registered.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.place < b.place; });
}

World::World(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      ownSettings_(options_.settings ? nullptr : std::make_unique<MemorySettings>()),
      settings_(options_.settings ? options_.settings : ownSettings_.get()),
      scheduler_(time_, [this](Component* c, const char* what, std::exception_ptr e) { reportError(c, what, e); }),
      assets_(std::make_unique<Assets>(options_.assetRoot)) {
    // Factories receive the world itself, so they run in the body, when its members have all been
    // constructed.
    for (const auto& f : systemFactories()) systems_.push_back(f.make(*this));
}

World::~World() {
    // Facilities and sequences may point at objects: tear objects down through the normal path,
    // quietly, then drop the rest.
    for (GameObject* r : std::vector<GameObject*>(roots())) destroyNow(*r);
    // This and compactLists read dead objects and components through plain pointers, so both must
    // run before the graveyards are cleared.
    dropDestroyedRoots();
    compactLists();
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    systems_.clear();
}

Assets& World::assets() {
    return *assets_;
}

void World::missingSystem(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc and has to be released with free. If demangling
    // fails, the raw type name is shown.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    throw std::logic_error(std::string("this world has no ") + (status == 0 ? name.get() : type.name()) +
                           " facility (its library is not linked into the program)");
}

// ---- creation and lookup ----------------------------------------------------------------------

GameObject& World::createDetached(std::string name, Transform* parent, bool asTemplate) {
    // Links the object into the world without running any callback; waking is up to the caller.
    // index_ must equal its place in objects_, because destroyNow removes by it. A child of a
    // template is a template too, and parentless templates stay out of roots_, so searches from
    // the roots do not meet them.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    obj.index_ = objects_.size() - 1;
    obj.isTemplate_ = asTemplate || (parent && parent->gameObject().isTemplate_);
    if (parent) {
        obj.transform_.parent_ = parent;
        parent->children_.push_back(&obj.transform_);
    } else if (!obj.isTemplate_) {
        roots_.push_back(&obj);
    }
    obj.transform_.markDirty();
    return obj;
}

GameObject& World::createObject(std::string name, Transform* parent) {
    GameObject& obj = createDetached(std::move(name), parent, false);
    // While waking is suspended, whoever suspended it must wake the tree afterwards.
    if (!wakingSuspended()) wakeTree(obj);
    return obj;
}

// Lists a parent before its children, an order computeActiveTree depends on.
void World::collectPreorder(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* c : root.transform_.children_) collectPreorder(c->gameObject(), out);
}

// Depth first: a match deep under the first child is found before the second child is looked at.
GameObject* World::findIn(const std::vector<Transform*>* list, std::string_view name) const {
    for (Transform* t : *list) {
        GameObject& o = t->gameObject();
        if (o.activeInHierarchy_ && o.name_ == name) return &o;
        if (!o.activeInHierarchy_) continue;  // inactive subtrees hide their children
        if (auto* hit = findIn(&o.transform_.children_, name)) return hit;
    }
    return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A name with a slash is a path from a root: "/Map/Door" loses its leading slash, "Map"
        // must match a root and "Door" is looked up below it. If that fails, the next root of the
        // same name is tried. Only the object found has its active state checked.
        std::string_view rest = nameOrPath;
        if (rest.front() == '/') rest.remove_prefix(1);
        size_t slash = rest.find('/');
        std::string_view head = rest.substr(0, slash);
        for (GameObject* r : roots()) {
            if (r->name_ != head) continue;
            Transform* t =
                slash == std::string_view::npos ? &r->transform_ : r->transform_.find(rest.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
        return nullptr;
    }
    // A name without a slash may match at any depth, and inactive objects are skipped along with
    // everything below them.
    for (GameObject* r : roots()) {
        if (!r->activeInHierarchy_) continue;
        if (r->name_ == nameOrPath) return r;
        if (auto* hit = findIn(&r->transform_.children_, nameOrPath)) return hit;
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> all, out;
    for (GameObject* r : roots()) collectPreorder(*r, all);
    for (GameObject* o : all)
        if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    return out;
}

GameObject& World::instantiate(const GameObject& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                               Transform* parent) {
    // Callbacks are held back until the copy is complete, renamed and placed, so awake already
    // sees its final name and position. The position and rotation are world values. If waking was
    // already suspended outside this call, the copy stays asleep.
    suspendWaking();
    GameObject& copy = Registry::instance().cloneHierarchy(*this, original, parent);
    resumeWaking();
    copy.setName(original.name() + "(Clone)");
    if (position) copy.transform().setPosition(*position);
    if (rotation) copy.transform().setRotation(*rotation);
    if (!wakingSuspended()) wakeTree(copy);
    return copy;
}

void World::dontDestroyOnLoad(GameObject& obj) {
    // The mark goes on the root, because unloadScene checks roots and destroys or spares whole
    // trees.
    Transform* root = obj.transform().root();
    root->gameObject().persistent_ = true;
}

// ---- activation and enabling ------------------------------------------------------------------

void World::computeActiveTree(GameObject& root) {
    // Works in preorder, so a parent's result is ready when its children are computed: an object
    // with activeSelf_ set under an inactive parent comes out inactive. Templates come out
    // inactive as well.
    std::vector<GameObject*> nodes;
    collectPreorder(root, nodes);
    for (GameObject* o : nodes) {
        Transform* p = o->transform_.parent_;
        bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->isTemplate_;
    }
}

void World::wakeTree(GameObject& root) {
    // Compute the active state of the whole subtree first, then deliver callbacks in preorder.
    computeActiveTree(root);
    std::vector<GameObject*> nodes;
    collectPreorder(root, nodes);
    // Handles, not pointers, because a callback may destroy objects that come later in the list;
    // their handles then test false.
    std::vector<Handle<GameObject>> handles(nodes.begin(), nodes.end());
    for (auto& h : handles)
        if (h && h->activeInHierarchy_) wake(*h);
}

void World::wake(GameObject& obj) {
    obj.awakened_ = true;
    // Components added by these callbacks wake through attached(); walk a snapshot.
    std::vector<Handle<Component>> comps;
    for (auto& c : obj.components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        if (!h || !obj.activeInHierarchy_) continue;
        Component& c = *h;
        // awake runs once in a component's life; later activations go straight to
        // onObjectActivated.
        if (!c.awakened_) {
            c.awakened_ = true;
            guarded(c, "awake", [&] { c.awake(); });
        }
        // Checked again, because awake may have destroyed the component or deactivated the object.
        if (h && obj.activeInHierarchy_) {
            guarded(c, "onObjectActivated", [&] { c.onObjectActivated(); });
            if (c.enabled_) goLive(c);
        }
    }
}

// The order number is assigned even while the component cannot wake, since it later fixes its
// place in the per-frame lists. A component on a sleeping or inactive object is left for wake,
// which finds awakened_ still unset.
void World::attached(Component& c) {
    c.order_ = nextOrder_++;
    if (wakingSuspended() || !c.owner_->activeInHierarchy_) return;
    c.awakened_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    if (c.alive() && c.owner_->activeInHierarchy_) {
        guarded(c, "onObjectActivated", [&] { c.onObjectActivated(); });
        if (c.enabled_) goLive(c);
    }
}

// Queues the component for mergePending and leaves the lists themselves alone, as one of them may
// be in the middle of a walk. inList_ prevents a second entry.
void World::joinLists(Component& c) {
    for (CallbackBits b : {kFixedUpdate, kUpdate, kLateUpdate}) {
        int i = listIndex(b);
        if ((c.callbacks_ & b) && !c.inList_[i]) {
            c.inList_[i] = true;
            pendingAdd_[i].push_back(&c);
        }
    }
}

void World::goLive(Component& c) {
    if (c.live_ || !c.alive()) return;
    c.live_ = true;
    // Only started components are in the per-frame lists, so a pass checks one flag.
    if (c.started_) joinLists(c);
    // The flag stays set until start has been issued, so disabling and enabling a component before
    // then does not queue it twice.
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStart_.emplace_back(&c);
    }
    // Called last, with all flags set, so a component that disables itself in onEnable goes
    // through goDead properly.
    guarded(c, "onEnable", [&] { c.onEnable(); });
}

void World::goDead(Component& c) {
    if (!c.live_) return;
    // Cleared before the callback, so a nested call from onDisable returns at once.
    c.live_ = false;
    leaveLists(c);
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::leaveLists(Component& c) {
    listsDirty_ = true;  // also drops it from pendingAdd_, if it waits there
    for (int i = 0; i < 3; ++i) {
        // A component still waiting in pendingAdd_ has no slot and keeps inList_ set. If it goes
        // live again before the merge, its waiting entry is simply used.
        if (c.slot_[i] == Component::kUnlisted) continue;
        // The slot is overwritten, not erased, so a walk in progress keeps its positions and the
        // slots of other components stay right.
        lists_[i][c.slot_[i]] = &idle_;
        c.slot_[i] = Component::kUnlisted;
        c.inList_[i] = false;
    }
}

void World::setComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Just the flag changes for a component that has not woken or whose object is inactive; wake
    // reads it later.
    if (!c.owner_->activeInHierarchy_ || !c.awakened_) return;
    if (enabled)
        goLive(c);
    else
        goDead(c);
}

void World::setActive(GameObject& obj, bool active) {
    if (obj.activeSelf_ == active) return;
    obj.activeSelf_ = active;
    // The new flag takes effect when the tree is woken, since wakeTree computes the active states
    // afresh.
    if (wakingSuspended()) return;
    refreshActive(obj);
}

void World::refreshActive(GameObject& obj) {
    Transform* p = obj.transform_.parent_;
    bool should = obj.activeSelf_ && (p ? p->gameObject().activeInHierarchy_ : !obj.isTemplate_) && !obj.isTemplate_;
    if (should == obj.activeInHierarchy_) return;
    if (should) {
        wakeTree(obj);
        return;
    }
    std::vector<GameObject*> nodes;
    collectPreorder(obj, nodes);
    // All flags are cleared before any callback runs, so each callback sees the entire subtree
    // inactive. Objects that were already inactive are left out and get no second notification.
    std::vector<GameObject*> changed;
    for (GameObject* o : nodes)
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            changed.push_back(o);
        }
    std::vector<Handle<Component>> comps;
    for (GameObject* o : changed)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& h : comps) {
        if (!h) continue;
        // Ends the component's sequences. Its delayed calls are not touched by stopHost and carry
        // on while the object is inactive.
        scheduler_.stopHost(h.get());
        goDead(*h);
        // onDisable may have destroyed the component, so the handle is tested again.
        if (h) guarded(*h, "onObjectDeactivated", [&] { h->onObjectDeactivated(); });
    }
}

void World::reparented(GameObject& obj, Transform* oldParent) {
    // roots_ lists parentless objects other than templates, so an object leaves it on gaining a
    // parent and returns on losing one.
    if (!oldParent && obj.transform_.parent_) std::erase(roots_, &obj);
    if (oldParent && !obj.transform_.parent_ && !obj.isTemplate_) roots_.push_back(&obj);
    if (!wakingSuspended() && obj.awakened_) refreshActive(obj);
}

// ---- destruction ------------------------------------------------------------------------------

void World::destroy(GameObject& obj, float delay) {
    // An immediate request brings an earlier delayed one forward: after a destroy in 5 seconds, a
    // destroy without delay sets its remaining time to 0.
    if (obj.destroyQueued_ && delay <= 0) {
        for (auto& p : pendingDestroy_)
            if (p.object.get() == &obj) p.remaining = 0;
        return;
    }
    obj.destroyQueued_ = true;
    pendingDestroy_.push_back({Handle<GameObject>(&obj), {}, delay});
}

void World::destroy(Component& component) {
    pendingDestroy_.push_back({{}, Handle<Component>(&component), 0});
}

// Works in stages over the whole subtree: first everything is deactivated and its sequences and
// calls end, then onDestroy runs while the objects are still alive and linked, and last they are
// unlinked, killed and moved to the graveyard. An onDestroy can therefore still reach its parent
// and children.
void World::destroyNow(GameObject& root) {
    if (!root.alive()) return;
    std::vector<GameObject*> nodes;
    collectPreorder(root, nodes);
    for (GameObject* o : nodes) {
        // Remembered because the flag is cleared before the callbacks, and objects that were
        // inactive already get no deactivation call.
        bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        for (auto& c : o->components_) {
            scheduler_.forgetHost(c.get());
            goDead(*c);
            if (wasActive) guarded(*c, "onObjectDeactivated", [&] { c->onObjectDeactivated(); });
        }
    }
    for (GameObject* o : nodes)
        for (auto& c : o->components_)
            if (c->awakened_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    if (Transform* p = root.transform_.parent_)
        std::erase(p->children_, &root.transform_);
    else
        destroyedRoots_ = true;
    root.transform_.parent_ = nullptr;
    for (GameObject* o : nodes) {
        for (auto& c : o->components_) c->kill();
        o->kill();
        size_t i = o->index_;
        graveyard_.push_back(std::move(objects_[i]));
        // The last object fills the gap: destroying index 1 of 5 moves index 4 to 1 and updates
        // its index_. For the last object itself the step is skipped, since its pointer has
        // already been moved out.
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->index_ = i;
        }
        objects_.pop_back();
    }
    listsDirty_ = true;
}

void World::dropDestroyedRoots() const {
    std::erase_if(roots_, [](const GameObject* r) { return !r->alive(); });
    destroyedRoots_ = false;
}

// Follows the stages of destroyNow for one component, without onObjectDeactivated, as the object
// itself stays. The component is moved to the graveyard so that its memory outlasts a walk that
// still points at it.
void World::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    scheduler_.forgetHost(&c);
    goDead(c);
    if (c.awakened_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    c.kill();
    auto& list = c.owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    listsDirty_ = true;
}

void World::processDestroys() {
    // Due entries are copied out first, because the callbacks below may call destroy and grow
    // pendingDestroy_; such requests wait for the next frame.
    std::vector<PendingDestroy> due;
    for (auto& p : pendingDestroy_) {
        // Counts scaled time and includes the frame in which the request was made: a delay of 0.5
        // with frames of 0.25 runs out at the end of the second frame. Entries whose target has
        // already gone are dropped as well.
        p.remaining -= time_.frameDelta;
        if (p.remaining <= 1e-9 || (!p.object && !p.component)) due.push_back(p);
    }
    std::erase_if(pendingDestroy_,
                  [](const PendingDestroy& p) { return p.remaining <= 1e-9 || (!p.object && !p.component); });
    for (auto& p : due) {
        if (p.object) destroyNow(*p.object);
        if (p.component) destroyComponentNow(*p.component);
    }
}

void World::freeGraveyard() {
    if (walking_) return;  // a pass still reads what it walks; the frame's end frees it
    if (destroyedRoots_) dropDestroyedRoots();
    compactLists();
    graveyard_.clear();
    componentGraveyard_.clear();
}

// ---- per-frame lists --------------------------------------------------------------------------

void World::numberSlots(int list) {
    // slot_ must match the list position after each rebuild, because leaveLists writes through it.
    auto& l = lists_[list];
    for (std::uint32_t i = 0; i < l.size(); ++i) l[i]->slot_[list] = i;
}

void World::mergePending() {
    if (walking_) return;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    for (int i = 0; i < 3; ++i) {
        auto& pending = pendingAdd_[i];
        if (pending.empty()) continue;
        auto& list = lists_[i];
        std::erase(list, &idle_);  // stand-ins have no place in creation order
        const auto listed = static_cast<std::ptrdiff_t>(list.size());
        // A component that died or was disabled while waiting is dropped, and clearing inList_
        // allows it to be queued again.
        for (Component* c : pending)
            if (c->live_ && c->alive())
                list.push_back(c);
            else
                c->inList_[i] = false;
        pending.clear();
        if (!std::is_sorted(list.begin() + listed, list.end(), byOrder))  // joiners mostly come in order
            std::sort(list.begin() + listed, list.end(), byOrder);
        // Callbacks run in creation order however late a component joins: with 1, 4, 7 listed and
        // 5, 2 waiting, the result is 1, 2, 4, 5, 7.
        std::inplace_merge(list.begin(), list.begin() + listed, list.end(), byOrder);
        numberSlots(i);
    }
}

void World::compactLists() {
    if (!listsDirty_ || walking_) return;
    for (int i = 0; i < 3; ++i) {
        if (std::erase(lists_[i], &idle_)) numberSlots(i);
        std::erase_if(pendingAdd_[i], [i](Component* c) {
            if (c->live_ && c->alive()) return false;
            c->inList_[i] = false;
            return true;
        });
    }
    listsDirty_ = false;
}

// One walk per callback, so the call goes straight through the vtable slot. While the walk runs
// the list stays where it is (joiners wait in pendingAdd_, compaction and freeing wait for the
// end of the frame), so the walk keeps its own cursor; a behaviour that stops during the pass has
// left idle_ in its slot, so no entry needs a check.
template <void (Component::*Callback)()>
void World::runList(CallbackBits which, const char* name) {
    // Must come before the data pointer is taken, since merging can reallocate the list.
    mergePending();
    const auto& list = lists_[listIndex(which)];
    Component* const* const end = list.data() + list.size();
    Walking walking(walking_);
    for (Component* const* it = list.data(); it != end; ++it) {
        Component* c = *it;
        try {
            (c->*Callback)();
        } catch (...) {
            // An error ends this component's call and not the walk, so the others still get
            // theirs.
            reportError(c, name, std::current_exception());
        }
    }
}

void World::flushStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Handle<Component>> batch;
    // Swapped out so that components created by a start callback collect in the emptied list and
    // wait for the next flush.
    batch.swap(pendingStart_);
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i].get();
        if (!c) continue;
        if (!c->live_) {
            // pendingStart_ on the component stays set, so goLive does not add a second entry.
            pendingStart_.push_back(batch[i]);  // starts once it becomes live
            continue;
        }
        c->pendingStart_ = false;
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
        // Joins after start, so no per-frame callback comes before it. A component that disabled
        // itself in start stays out.
        if (c->live_) joinLists(*c);
    }
}

size_t World::liveCount(CallbackBits list) const {
    // Components still waiting in pendingAdd_ are not counted.
    const auto& l = lists_[listIndex(list)];
    return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](Component* c) { return c->live_; }));
}

void World::reportError(Component* c, const char* callback, std::exception_ptr error) {
    std::string what = "unknown error";
    bool nullHandle = false;
    try {
        // Rethrowing is the way to read the type and text of a stored exception.
        std::rethrow_exception(error);
    } catch (const NullReference& e) {
        what = e.what();
        nullHandle = true;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string where =
        c && c->alive() ? "'" + c->gameObject().path() + "' " + c->typeName() : std::string("(destroyed)");
    // Null references at one place share a key whatever their text, while other errors are told
    // apart by message. Objects with the same path and component type share keys too.
    std::string key = where + "/" + callback + (nullHandle ? "/null" : "/" + what);
    log_.errorOnce(key, (nullHandle ? "null reference in " : "error in ") + where + "." + callback + ": " + what);
}

// ---- the frame --------------------------------------------------------------------------------

void World::frame(float realDelta) {
    // realTotal takes the full time while the rest is capped, so a long stall does not become one
    // huge step. With realDelta 2, a maximum of 0.25 and timeScale 0.5, unscaledDelta is 0.25 and
    // frameDelta 0.125.
    time_.realTotal += realDelta;
    time_.unscaledDelta = std::min(realDelta, time_.maximumDeltaTime);
    time_.unscaledTotal += time_.unscaledDelta;
    time_.frameDelta = time_.unscaledDelta * time_.timeScale;
    time_.frameTime += time_.frameDelta;
    ++time_.frames;

    for (auto& s : systems_) s->input(*this);

    // The remainder carries over: a frameDelta of 0.05 with steps of 0.02 gives two steps and
    // leaves 0.01. The 1e-7 tolerance lets a step run when rounding leaves the sum just short. A
    // frame may have no step at all.
    fixedAccumulator_ += time_.frameDelta;
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // Repeated in each step, because the previous one may have created components that must
        // start before their first fixedUpdate.
        flushStarts();
        time_.inFixedStep = true;
        time_.fixedTime += time_.fixedDeltaTime;
        runList<&Component::fixedUpdate>(kFixedUpdate, "fixedUpdate");
        for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }

    flushStarts();
    for (auto& s : systems_) s->beforeUpdate(*this, time_.frameDelta);
    runList<&Component::update>(kUpdate, "update");

    // Sequences continue after update and before animate, so what they change is in place when
    // animation and lateUpdate run.
    scheduler_.resumeWaiting();
    for (auto& s : systems_) s->animate(*this, time_.frameDelta);

    runList<&Component::lateUpdate>(kLateUpdate, "lateUpdate");
    scheduler_.resumeEndOfFrame();
    for (auto& s : systems_) s->endOfFrame(*this);

    // Tearing down happens here, outside the walks, and freeing comes last, so objects destroyed
    // during the frame keep their memory until this point.
    processDestroys();
    if (pendingScene_) changeScene();
    freeGraveyard();
}

// ---- scenes -----------------------------------------------------------------------------------

void World::loadScene(std::string name) {
    // Only noted here and carried out at the end of the frame. A second call before then replaces
    // the first.
    pendingScene_ = std::move(name);
}

void World::addSceneLoadedListener(Component& owner, std::function<void(const std::string&, int)> fn) {
    // The owner's life record is kept so that listeners whose owner has died can be dropped in
    // buildScene.
    sceneListeners_.push_back({owner.life(), std::move(fn)});
}

void World::unloadScene() {
    for (GameObject* r : std::vector<GameObject*>(roots()))
        if (!r->persistent_) destroyNow(*r);
    // Templates made for the old scene's prefab references go with it.
    std::vector<GameObject*> templates;
    for (auto& o : objects_)
        if (o->isTemplate_ && !o->transform_.parent_) templates.push_back(o.get());
    for (GameObject* t : templates) destroyNow(*t);
    pendingDestroy_.clear();
    for (auto& s : systems_) s->sceneUnloaded(*this);
}

void World::buildScene(const std::string& name) {
    SceneLoader loader(options_.assetRoot);
    suspendWaking();
    std::vector<GameObject*> built;
    try {
        built = loader.build(*this, name);
    } catch (...) {
        // Waking must be resumed on failure too, or objects created later would stay asleep.
        resumeWaking();
        throw;
    }
    resumeWaking();
    sceneName_ = name;
    sceneIndex_ = loader.buildIndex(name);
    // Every object of the scene is active before the first awake, so that `find` in an awake sees
    // objects that come later in the file.
    for (GameObject* r : built) computeActiveTree(*r);
    for (GameObject* r : built) wakeTree(*r);
    for (auto& s : systems_) s->sceneLoaded(*this, name);
    std::erase_if(sceneListeners_, [](const SceneListener& l) { return !l.owner->alive; });
    // A copy, because a listener may register another while this runs. The life is checked again
    // before each call, as one listener may destroy the owner of the next.
    auto listeners = sceneListeners_;
    for (auto& l : listeners)
        if (l.owner->alive) l.fn(sceneName_, sceneIndex_);
}

void World::changeScene() {
    std::string name = std::move(*pendingScene_);
    // Cleared before the change begins, so a loadScene called from the new scene's awake is kept
    // and takes effect in the next frame.
    pendingScene_.reset();
    unloadScene();
    compactLists();
    try {
        buildScene(name);
    } catch (const std::exception& e) {
        // The old scene is already gone at this point, so after a failure the world runs on with
        // its persistent objects.
        log_.error(std::string("cannot load scene '") + name + "': " + e.what());
    }
}

// Switches at once without waiting for the frame's end, and a failure to build reaches the caller
// as an exception.
void World::loadSceneNow(const std::string& name) {
    unloadScene();
    freeGraveyard();
    buildScene(name);
}

}  // namespace platform
