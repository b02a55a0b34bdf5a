/*
 * Drives a world frame by frame and compares the callbacks that ran, and their order, with an
 * expected list. Recorder behaviours append entries such as "a.update" to one journal shared by
 * the whole program, so a test clears it before the part it wants to look at. The early tests
 * cover waking, enabling, destruction, lookup and cloning. Later ones change behaviours from
 * inside a running update pass, through a one-shot action, and the last compares two ways of
 * tearing down several roots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/scene/describe.hpp"
#include "recorder.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;
using fixtures::journal;
using fixtures::Recorder;

// Lets a scene file set the label and lets a clone inherit it. Tests below rely on both, as they
// expect awake to be journalled under the loaded or copied label.
FIVEDAYS_DESCRIBE(Recorder, platform::Behaviour) {
    d.field("label", &Recorder::label);
}

namespace {

// Covers the cases a clone must tell apart: a handle to an object inside the copied tree, one to
// an object outside it, one to a component inside it, and a plain value.
struct Pointer : Behaviour {
    Handle<GameObject> inner;
    Handle<GameObject> outer;
    Handle<Recorder> recorder;
    float speed = 1;
};
FIVEDAYS_DESCRIBE(Pointer, Behaviour) {
    d.field("inner", &Pointer::inner)
        .field("outer", &Pointer::outer)
        .field("recorder", &Pointer::recorder)
        .field("speed", &Pointer::speed);
}

// Returns the journal minus entries ending in the suffix. "pdate" drops update, fixedUpdate and
// lateUpdate alike, while "ixedUpdate" drops only the fixed steps. The size test comes first
// because the unsigned subtraction would wrap for an entry shorter than the suffix.
std::vector<std::string> without(const std::vector<std::string>& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() < suffix.size() || e.compare(e.size() - suffix.size(), suffix.size(), suffix) != 0)
            out.push_back(e);
    return out;
}

// The label is set after addComponent returns. On an active object awake and onEnable have already
// run by then and are journalled under the default "r"; on one not yet awake they use the given
// label.
Recorder& addRecorder(GameObject& obj, const std::string& label) {
    auto& r = obj.addComponent<Recorder>();
    r.label = label;
    return r;
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal outlives a single test, so entries left by an earlier one would otherwise show
    // up here. The world needs no such reset, since the framework builds a new fixture for each
    // test.
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(Lifecycle, awake_and_on_enable_come_at_once_then_start_before_the_first_fixed_step) {
    // With waking held back, the labels can be set before awake runs, so the journal tells a and b
    // apart from the first entry on.
    world.suspendWaking();
    GameObject& a = world.createDetached("a", nullptr, false);
    addRecorder(a, "a");
    GameObject& b = world.createDetached("b", nullptr, false);
    addRecorder(b, "b");
    world.resumeWaking();
    world.wakeTree(a);
    world.wakeTree(b);
    world.frame(0.02f);
    // Waking goes object by object, but the frame goes phase by phase: both starts, then both
    // fixed updates, then both updates, then both late updates.
    std::vector<std::string> expected = {"a.awake",  "a.onEnable", "b.awake",       "b.onEnable",
                                         "a.start",  "b.start",    "a.fixedUpdate", "b.fixedUpdate",
                                         "a.update", "b.update",   "a.lateUpdate",  "b.lateUpdate"};
    EXPECT_EQ(journal(), expected);
}

TEST_F(Lifecycle, inactive_object_wakes_on_first_activation_even_with_a_disabled_behaviour) {
    GameObject& obj = world.createObject("o");
    obj.setActive(false);
    Recorder& r = addRecorder(obj, "r");
    // The object is already inactive, so the recorder has not been woken yet and is disabled
    // before its first callback.
    r.setEnabled(false);
    world.frame(0.02f);
    EXPECT_TRUE(journal().empty());

    obj.setActive(true);
    // Activation brings awake alone. onEnable and start wait until the behaviour itself is
    // enabled.
    EXPECT_EQ(journal(), std::vector<std::string>{"r.awake"});
    world.frame(0.02f);
    EXPECT_EQ(r.updates, 0);

    r.setEnabled(true);
    world.frame(0.02f);
    EXPECT_EQ(without(journal(), "pdate"), (std::vector<std::string>{"r.awake", "r.onEnable", "r.start"}));
    EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, deactivating_a_parent_disables_its_children_and_reactivating_does_not_wake_again) {
    GameObject& parent = world.createObject("parent");
    GameObject& child = world.createObject("child", &parent.transform());
    addRecorder(child, "c");
    world.frame(0.02f);
    journal().clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent; only the combined state turns false. That
    // is why activating the parent is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    world.frame(0.02f);
    // Neither awake nor start appears again, as both already ran in the first frame.
    EXPECT_EQ(without(journal(), "pdate"), (std::vector<std::string>{"c.onDisable", "c.onEnable"}));
}

TEST_F(Lifecycle, components_join_the_update_list_only_if_they_override_update) {
    class Idle : public Behaviour {};
    GameObject& obj = world.createObject("o");
    obj.addComponent<Idle>();
    addRecorder(obj, "r");
    world.frame(0.02f);
    // Two behaviours are live on the object, but Idle has no update of its own, so only the
    // recorder is counted.
    EXPECT_EQ(world.liveCount(kUpdate), 1u);
}

TEST_F(Lifecycle, a_behaviour_added_during_update_starts_updating_next_frame) {
    struct Spawner : Behaviour {
        // Without this flag a further recorder would be added in every frame and the second
        // journal would hold more than one.
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            auto& r = gameObject().addComponent<Recorder>();
            r.label = "late";
        }
    };
    GameObject& obj = world.createObject("o");
    obj.addComponent<Spawner>();
    world.frame(1 / 60.0f);
    // awake and onEnable run inside addComponent, before the label is set
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable"}));
    // The recorder missed start, update and lateUpdate in the frame that added it. All three
    // arrive now, under the label set in the meantime.
    world.frame(1 / 60.0f);
    EXPECT_EQ(without(journal(), "ixedUpdate"),
              (std::vector<std::string>{"r.awake", "r.onEnable", "late.start", "late.update", "late.lateUpdate"}));
}

TEST_F(Lifecycle, destroy_takes_effect_at_end_of_frame_and_nulls_handles) {
    GameObject& obj = world.createObject("victim");
    GameObject& child = world.createObject("kid", &obj.transform());
    addRecorder(obj, "v");
    Handle<GameObject> h(&obj), hc(&child);
    world.frame(0.02f);
    journal().clear();
    world.destroy(obj);
    EXPECT_EQ(world.find("victim"), &obj);  // still there until the frame ends
    world.frame(0.02f);
    // The frame still runs its updates for the victim, which are filtered out here, and only then
    // disables and destroys it.
    EXPECT_EQ(without(journal(), "pdate"), (std::vector<std::string>{"v.onDisable", "v.onDestroy"}));
    EXPECT_FALSE(h);
    // The child was never passed to destroy; it goes with its parent.
    EXPECT_FALSE(hc);
    EXPECT_EQ(world.find("victim"), nullptr);
}

TEST_F(Lifecycle, destroy_with_a_delay_counts_scaled_time) {
    GameObject& obj = world.createObject("o");
    Handle<GameObject> h(&obj);
    world.destroy(obj, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i) world.frame(1 / 60.0f);
    EXPECT_TRUE(h);
    // At scale 0 the next 100 frames add nothing to the delay, although they would be about 1.67 s
    // unscaled.
    world.time().timeScale = 0;
    for (int i = 0; i < 100; ++i) world.frame(1 / 60.0f);
    EXPECT_TRUE(h);
    world.time().timeScale = 1;
    world.frame(1 / 60.0f);
    // The total is now 31/60, about 0.517 s. A single frame would land on 30/60, right at the
    // limit, where float rounding could decide the result.
    world.frame(1 / 60.0f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, a_null_handle_in_a_callback_is_logged_once_and_the_frame_goes_on) {
    struct UsesTarget : Behaviour {
        Handle<GameObject> target;
        // The handle is never set, so this call fails in each of the three frames.
        void update() override { target->setName("x"); }
    };
    std::vector<std::string> logged;
    world.log().setSink([&](const std::string& m) { logged.push_back(m); });
    GameObject& a = world.createObject("a");
    a.addComponent<UsesTarget>();
    // Created after a, so its update comes after the failing one. Its count of 3 shows that the
    // failure does not stop the pass.
    GameObject& b = world.createObject("b");
    Recorder& after = addRecorder(b, "after");
    for (int i = 0; i < 3; ++i) world.frame(0.02f);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'a'"), std::string::npos);
    EXPECT_NE(logged[0].find("update"), std::string::npos);
    EXPECT_EQ(after.updates, 3);
}

TEST_F(Lifecycle, a_required_component_that_is_missing_is_logged_once_naming_object_and_type) {
    struct NeedsRecorder : Behaviour {
        Handle<GameObject> other;
        int reached = 0;
        void update() override {
            require<Recorder>().label = "self";          // present
            other->require<Recorder>().label = "other";  // missing
            // Reached only if both calls above succeed. It stays 0 because the failed require
            // abandons the rest of the callback.
            ++reached;
        }
    };
    std::vector<std::string> logged;
    world.log().setSink([&](const std::string& m) { logged.push_back(m); });
    GameObject& a = world.createObject("a");
    addRecorder(a, "a");
    auto& needs = a.addComponent<NeedsRecorder>();
    needs.other = &world.createObject("bare", &a.transform());
    for (int i = 0; i < 3; ++i) world.frame(0.02f);
    EXPECT_EQ(needs.reached, 0);
    ASSERT_EQ(logged.size(), 1u);
    // The message names both sides: the object whose callback failed with the callback's name, and
    // the path of the object lacking the component with the missing type.
    for (const char* m : {"'a'", "update", "object 'a/bare' has no component", "Recorder"})
        EXPECT_NE(logged[0].find(m), std::string::npos) << logged[0] << "\n  wanted: " << m;
    EXPECT_EQ(&a.require<Recorder>(), a.getComponent<Recorder>());
}

TEST_F(Lifecycle, find_sees_active_objects_only_and_child_lookup_sees_inactive_ones) {
    GameObject& root = world.createObject("root");
    GameObject& hidden = world.createObject("hidden", &root.transform());
    world.createObject("leaf", &hidden.transform());
    GameObject& tagged1 = world.createObject("t1");
    GameObject& tagged2 = world.createObject("t2");
    tagged1.setTag("krolla");
    tagged2.setTag("krolla");
    tagged2.setActive(false);
    hidden.setActive(false);

    EXPECT_EQ(world.find("hidden"), nullptr);
    // The leaf is active itself but sits under an inactive parent, which is enough to hide it from
    // the world's search. The search from root's transform below still reaches it.
    EXPECT_EQ(world.find("leaf"), nullptr);
    EXPECT_EQ(root.transform().find("hidden/leaf")->gameObject().name(), "leaf");
    EXPECT_EQ(world.findAllWithTag("krolla"), std::vector<GameObject*>{&tagged1});
    EXPECT_EQ(world.find("root/hidden"), nullptr);
    hidden.setActive(true);
    EXPECT_EQ(world.find("root/hidden/leaf")->name(), "leaf");
    EXPECT_EQ(tagged1.tag(), "krolla");
    EXPECT_EQ(world.createObject("new").tag(), "Untagged");
}

TEST_F(Lifecycle, instantiate_copies_fields_names_the_clone_and_remaps_inner_references) {
    GameObject& outside = world.createObject("outside");
    GameObject& tpl = world.createObject("Ragdoll");
    GameObject& bone = world.createObject("Bone", &tpl.transform());
    Recorder& rec = addRecorder(bone, "tpl");
    auto& p = tpl.addComponent<Pointer>();
    p.inner = &bone;
    p.outer = &outside;
    p.recorder = &rec;
    p.speed = 7;
    // Drops the entries made while building the template, so what remains at the end comes from
    // the clone alone.
    journal().clear();

    GameObject& copy = world.instantiate(tpl, Vec3(1, 2, 3), math::identity());
    EXPECT_EQ(copy.name(), "Ragdoll(Clone)");
    EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
    auto* cp = copy.getComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->speed, 7);
    EXPECT_EQ(cp->inner.get(), &copy.transform().find("Bone")->gameObject());
    EXPECT_EQ(cp->outer.get(), &outside);
    EXPECT_EQ(cp->recorder.get(), copy.transform().find("Bone")->gameObject().getComponent<Recorder>());
    EXPECT_EQ(cp->recorder->label, "tpl");
    // The entries read "tpl" and not the default "r", so the fields are copied before the clone
    // wakes.
    EXPECT_EQ(journal(), (std::vector<std::string>{"tpl.awake", "tpl.onEnable"}));
}

}  // namespace

// ---- a pass over a per-frame list while behaviours change under it ------------------------------

struct Meddler : Behaviour {
    // Runs once, inside the next update. The exchange empties the member before the call and keeps
    // the callable alive in a temporary until it returns, so later frames only journal m.update.
    std::function<void()> act;
    void update() override {
        journal().push_back("m.update");
        if (act) std::exchange(act, nullptr)();
    }
};

// The meddler is created before a, b and c, so it updates first and whatever its action changes is
// still ahead in the same pass. One frame is run in advance to get the start calls out of the way.
// The stored pointers do not own anything: a recorder must not be used after the frame that
// destroys it.
class DuringAPass : public Lifecycle {
protected:
    DuringAPass() {
        meddler = &world.createObject("m").addComponent<Meddler>();
        for (const char* label : {"a", "b", "c"}) recorders.push_back(&addRecorder(world.createObject(label), label));
        world.frame(1 / 60.0f);
        journal().clear();
    }
    // Runs one frame and returns only its entries. Fixed steps are removed so the result does not
    // depend on which frames contain one.
    std::vector<std::string> frame() {
        journal().clear();
        world.frame(1 / 60.0f);
        return without(journal(), "ixedUpdate");
    }
    Meddler* meddler;
    std::vector<Recorder*> recorders;
};

TEST_F(DuringAPass, a_behaviour_disabled_ahead_is_skipped_and_one_destroyed_is_called_until_the_frame_ends) {
    meddler->act = [&] {
        recorders[0]->setEnabled(false);
        world.destroy(recorders[1]->gameObject());
    };
    // Disabling a takes effect at once and costs it both update and lateUpdate. Destroying b only
    // marks it, so it gets both calls before onDisable and onDestroy close the frame.
    EXPECT_EQ(frame(), (std::vector<std::string>{"m.update", "a.onDisable", "b.update", "c.update", "b.lateUpdate",
                                                 "c.lateUpdate", "b.onDisable", "b.onDestroy"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"m.update", "c.update", "c.lateUpdate"}));
}

TEST_F(DuringAPass, a_behaviour_enabled_again_joins_at_the_next_pass_in_its_creation_place) {
    recorders[0]->setEnabled(false);
    // A whole frame passes with a disabled, whereas b below is switched off and on within a single
    // pass. Both cases must end the same way.
    frame();
    meddler->act = [&] {
        recorders[0]->setEnabled(true);
        recorders[1]->setEnabled(false);  // stopped and started again ahead of the pass: it waits too
        recorders[1]->setEnabled(true);
    };
    // The callbacks for switching run at once, but a and b miss the update pass already under way.
    // The late pass starts afterwards, so they are back in it, ahead of c.
    EXPECT_EQ(frame(), (std::vector<std::string>{"m.update", "a.onEnable", "b.onDisable", "b.onEnable", "c.update",
                                                 "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"m.update", "a.update", "b.update", "c.update", "a.lateUpdate",
                                                 "b.lateUpdate", "c.lateUpdate"}));
}

// Loading at once tears the old scene down in the middle of the pass: the behaviours still ahead
// of it (and the caller itself) must stay readable until the frame ends.
TEST(SceneLoadedDuringAPass, frees_nothing_the_pass_still_walks) {
    // This test does not use the fixture, so it has to empty the shared journal itself.
    journal().clear();
    support::ScratchAssets assets{"pass-load"};
    assets.write("scenes/index.json", R"({"scenes": ["Next"]})");
    assets.write("scenes/Next.json",
                 R"({"objects": [{"name": "n", "components": [{"type": "Recorder", "label": "n"}]}]})");
    World world({assets.root(), nullptr, 1});
    auto& meddler = world.createObject("m").addComponent<Meddler>();
    addRecorder(world.createObject("a"), "a");
    world.frame(1 / 60.0f);
    meddler.act = [&] { world.loadSceneNow("Next"); };
    journal().clear();
    world.frame(1 / 60.0f);
    // The recorder a is torn down before its turn, so it has no update entry. The new scene wakes
    // inside the same call, yet n gets no start, update or lateUpdate until the following frame.
    EXPECT_EQ(without(journal(), "ixedUpdate"),
              (std::vector<std::string>{"m.update", "a.onDisable", "a.onDestroy", "n.awake", "n.onEnable"}));
    journal().clear();
    world.frame(1 / 60.0f);
    EXPECT_EQ(without(journal(), "ixedUpdate"), (std::vector<std::string>{"n.start", "n.update", "n.lateUpdate"}));
}

// ---- tearing many objects down ------------------------------------------------------------------

// A behaviour that notes, as it is destroyed, the roots it can still see.
struct Witness : Behaviour {
    // Setting this after the behaviour is added is soon enough, because only onDisable and
    // onDestroy read it.
    std::string label;
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void onDestroy() override {
        std::string seen;
        for (const GameObject* r : world().roots()) seen += " " + r->name();
        journal().push_back(label + ".onDestroy:" + seen);
    }
};

// Pairs a way of removing the roots with the suffix for its test name. The framework accepts only
// letters, digits and underscores there, and the names must differ.
struct TearDown {
    const char* way;
    std::function<void(World&)> run;
};

class TearingDown : public ::testing::TestWithParam<TearDown> {};

TEST_P(TearingDown, goes_root_by_root_in_scene_order_each_seeing_only_the_roots_still_standing) {
    support::ScratchAssets assets{"tear-down"};
    assets.write("scenes/index.json", R"({"scenes": ["Next"]})");
    assets.write("scenes/Next.json", R"({"objects": [{"name": "n"}]})");
    World world({assets.root(), nullptr, 1});
    auto witnessed = [&](const char* name, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<Witness>().label = name;
        return o;
    };
    witnessed("a");
    // Exempt from the scene change and not named in the other way, so it survives both. It keeps
    // its place among the roots, between a and b.
    world.dontDestroyOnLoad(world.createObject("kept"));
    // The inner call is evaluated first, so b exists before its child b1 is created under it.
    witnessed("b1", &witnessed("b").transform());
    witnessed("c");
    world.frame(1 / 60.0f);
    journal().clear();
    GetParam().run(world);
    // A root's whole tree is disabled before any of it is destroyed, parent first. So b is still
    // listed while b1 is destroyed, but a, whose turn is over, no longer is.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.onDisable", "a.onDestroy: a kept b c", "b.onDisable",
                                                   "b1.onDisable", "b.onDestroy: kept b c", "b1.onDestroy: kept b c",
                                                   "c.onDisable", "c.onDestroy: kept c"}));
    ASSERT_FALSE(world.roots().empty());
    EXPECT_EQ(world.roots().front()->name(), "kept");
    EXPECT_EQ(world.find("b1"), nullptr);
}

// Both ways are held to the same expected journal, so a scene change and destruction within a
// frame must agree on order and on what the callbacks can see.
INSTANTIATE_TEST_SUITE_P(Ways, TearingDown,
                         ::testing::Values(TearDown{"at_a_scene_change", [](World& w) { w.loadSceneNow("Next"); }},
                                           TearDown{"destroyed_one_by_one_in_a_frame",
                                                    [](World& w) {
                                                        // The roots are only marked here, and b1 goes with
                                                        // b. The single frame below then removes them
                                                        // together, which is where their order is decided.
                                                        for (const char* name : {"a", "b", "c"})
                                                            w.destroy(*w.find(name));
                                                        w.frame(1 / 60.0f);
                                                    }}),
                         [](const ::testing::TestParamInfo<TearDown>& way) { return std::string(way.param.way); });
