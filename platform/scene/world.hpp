#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scheduler.hpp"
#include "platform/scene/system.hpp"
#include "platform/store/settings.hpp"
#include "platform/time/time.hpp"

namespace platform {

class Assets;

// One running game: its objects, clock, scheduler, generator and facilities. Everything runs on
// the thread that calls frame().
class World {
public:
    struct Options {
        std::filesystem::path assetRoot;  // empty: no scene files (tests building by hand)
        Settings* settings = nullptr;     // not owned; null: an in-memory store
        std::uint32_t seed = 1;
    };
    explicit World(Options options);
    World() : World(Options{}) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects -----------------------------------------------------------------------------
    // A new active object at the root (or under `parent`), woken at once.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    GameObject* find(std::string_view nameOrPath) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    GameObject& instantiate(const GameObject& original, std::optional<Vec3> position = {},
                            std::optional<Quat> rotation = {}, Transform* parent = nullptr);
    void destroy(GameObject& obj, float delay = 0);
    void destroy(Component& component);
    void dontDestroyOnLoad(GameObject& obj);
    // Scene order. Roots destroyed since the list was last read leave it here, in one sweep.
    const std::vector<GameObject*>& roots() const {
        if (destroyedRoots_) dropDestroyedRoots();
        return roots_;
    }
    size_t objectCount() const { return objects_.size(); }

    // ---- scenes ------------------------------------------------------------------------------
    // Takes effect at the end of the frame.
    void loadScene(std::string name);
    // Builds and wakes a scene now (start-up, tests); throws SceneError on bad data.
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return sceneIndex_; }
    void addSceneLoadedListener(Component& owner, std::function<void(const std::string&, int)> fn);
    Assets& assets();
    const std::filesystem::path& assetRoot() const { return options_.assetRoot; }

    // ---- the frame ---------------------------------------------------------------------------
    void frame(float realDeltaSeconds);

    Time& time() { return time_; }
    Random& random() { return random_; }
    Settings& settings() { return *settings_; }
    Scheduler& scheduler() { return scheduler_; }
    Log& log() { return log_; }
    // The world's facility of type S, the one way to reach one. Every registered facility is in
    // every world, so a missing one is a build or set-up fault: it throws, naming the type.
    template <class S>
    S& system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return *t;
        missingSystem(typeid(S));
    }
    size_t liveCount(CallbackBits list) const;

    // ---- used by the scene loader, instantiate and components ---------------------------------
    // While suspended, new objects and components are built but not woken (scene building).
    void suspendWaking() { ++suspendWake_; }
    void resumeWaking() { --suspendWake_; }
    bool wakingSuspended() const { return suspendWake_ > 0; }
    GameObject& createDetached(std::string name, Transform* parent, bool asTemplate);
    void wakeTree(GameObject& root);
    void attached(Component& c);
    void setActive(GameObject& obj, bool active);
    void setComponentEnabled(Component& c, bool enabled);
    void reparented(GameObject& obj, Transform* oldParent);
    // Runs a callback on a component, catching and logging defects (null handles) once.
    template <class F>
    void guarded(Component& c, const char* callback, F&& f);
    void reportError(Component* c, const char* callback, std::exception_ptr error);

private:
    [[noreturn]] static void missingSystem(const std::type_info& type);

    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double remaining;
    };

    void refreshActive(GameObject& obj);
    void computeActiveTree(GameObject& root);
    void wake(GameObject& obj);
    void goLive(Component& c);
    void joinLists(Component& c);
    void goDead(Component& c);
    void leaveLists(Component& c);
    void numberSlots(int list);
    void flushStarts();
    template <void (Component::*Callback)()>
    void runList(CallbackBits which, const char* name);
    void mergePending();
    void compactLists();
    void destroyNow(GameObject& obj);
    void dropDestroyedRoots() const;
    void destroyComponentNow(Component& c);
    void processDestroys();
    void changeScene();
    void unloadScene();
    void buildScene(const std::string& name);
    void freeGraveyard();
    void collectPreorder(GameObject& root, std::vector<GameObject*>& out) const;
    GameObject* findIn(const std::vector<Transform*>* list, std::string_view name) const;

    Options options_;
    Time time_;
    Random random_;
    Log log_;
    std::unique_ptr<Settings> ownSettings_;
    Settings* settings_;
    Scheduler scheduler_;
    std::unique_ptr<Assets> assets_;
    std::vector<std::unique_ptr<System>> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // everything alive, templates included
    // Scene order. Destroyed roots stay until the list is read (roots()) or freed: taking each
    // one out as it goes would make tearing a scene down quadratic.
    mutable std::vector<GameObject*> roots_;
    mutable bool destroyedRoots_ = false;
    // Per-frame lists in creation order. A behaviour that stops leaves idle_ in its slot until the
    // list is compacted, so a pass calls every entry without checking it.
    std::vector<Component*> lists_[3];
    Component idle_;
    std::vector<Component*> pendingAdd_[3];
    std::vector<Handle<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    struct SceneListener {
        std::shared_ptr<Life> owner;
        std::function<void(const std::string&, int)> fn;
    };
    std::vector<SceneListener> sceneListeners_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    double fixedAccumulator_ = 0;
    std::uint64_t nextOrder_ = 1;
    int suspendWake_ = 0;
    int walking_ = 0;  // passes under way: their lists neither grow nor shrink, nor is memory freed
    bool listsDirty_ = false;
};

template <class F>
void World::guarded(Component& c, const char* callback, F&& f) {
    try {
        f();
    } catch (...) {
        reportError(&c, callback, std::current_exception());
    }
}

}  // namespace platform
