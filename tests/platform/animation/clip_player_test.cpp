/*
 * Plays clips built from small JSON texts and checks timing, poses, blending and events frame by
 * frame. Most tests put an Animation on an object in a World, call play or crossFade, and step the
 * world by fixed times so that clip times can be worked out by hand. Moving clips write the
 * object's transform, while event clips call described methods on a component of the same object,
 * which logs them. The last test does the same for Animator, which plays named states.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation.hpp"
#include "platform/animation/animator.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::anim;

namespace {

// Records the clip events it receives, with the clip time they arrived at.
struct ClipEventLog : Behaviour {
    // Holds "step" or the argument of a say event, in order of arrival, so one comparison checks
    // which events came, how often and in what order.
    std::vector<std::string> calls;
    void step() { calls.push_back("step"); }
    void say(std::string word) { calls.push_back(word); }
};
FIVEDAYS_DESCRIBE(ClipEventLog, Behaviour) {
    d.method("step", &ClipEventLog::step).method("say", &ClipEventLog::say);
}

struct ClipEventDestroyer : Behaviour {
    // Destroys the very object whose player is still handing out this frame's events.
    void vanish() { destroy(gameObject()); }
    void step() { ++steps; }
    int steps = 0;
};
FIVEDAYS_DESCRIBE(ClipEventDestroyer, Behaviour) {
    d.method("vanish", &ClipEventDestroyer::vanish).method("step", &ClipEventDestroyer::step);
}

// Malformed JSON throws out of parse and fails the test. The clip is shared and const, so several
// players can use one.
std::shared_ptr<const AnimationClip> clipFrom(const char* json) {
    return std::make_shared<const AnimationClip>(AnimationClip::fromJson(nlohmann::json::parse(json), "clip"));
}

// One second, moving the object from x = 0 to x = 1.
std::shared_ptr<const AnimationClip> slide(const char* name, const char* wrap) {
    // A position key is time, x, y, z. With the keys at 0 and 1, x equals the clip time in
    // seconds, and tests read the progress of a clip off the position.
    std::string j = std::string(R"({"name": ")") + name + R"(", "length": 1, "wrapMode": ")" + wrap +
                    R"(", "tracks": [{"position": [[0, 0, 0, 0], [1, 1, 0, 0]]}]})";
    return clipFrom(j.c_str());
}

class ClipPlayerTest : public ::testing::Test {
protected:
    // Each call makes a new object, so two calls in one test give independent players. The world
    // owns them, and the reference is good as long as the object lives.
    Animation& animated(std::initializer_list<std::shared_ptr<const AnimationClip>> clips) {
        GameObject& obj = world.createObject("thing");
        auto& a = obj.addComponent<Animation>();
        for (const auto& c : clips) a.addClip(c);
        return a;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    World world;
};

TEST_F(ClipPlayerTest, a_once_clip_plays_until_its_end_then_stops_and_keeps_its_last_pose) {
    Animation& a = animated({slide("open", "once")});
    ASSERT_TRUE(a.play("open"));
    EXPECT_TRUE(a.isPlaying("open"));  // from the play call on
    // Nine frames of 0.1 s leave the clip at 0.9 and playing. The tenth reaches the length, which
    // ends it and leaves x at 1.
    frames(9);
    EXPECT_TRUE(a.isPlaying("open"));
    EXPECT_NEAR(a.transform().localPosition().x, 0.9f, 1e-4);
    frames(1);
    EXPECT_FALSE(a.isPlaying("open"));
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.0f);
    frames(3);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.0f);
}

TEST_F(ClipPlayerTest, looping_and_clamped_clips_keep_playing_past_their_end) {
    Animation& loop = animated({slide("spin", "loop")});
    Animation& clamp = animated({slide("hold", "clampForever")});
    loop.play("spin");
    clamp.play("hold");
    // 1.3 s is past the end of both clips. The loop has wrapped to 0.3, while the clamped one
    // stays at 1 and still counts as playing, unlike a once clip.
    frames(13);
    EXPECT_TRUE(loop.isPlaying("spin"));
    EXPECT_NEAR(loop["spin"].time, 0.3f, 1e-4);
    EXPECT_NEAR(loop.transform().localPosition().x, 0.3f, 1e-4);
    EXPECT_TRUE(clamp.isPlaying("hold"));
    EXPECT_FLOAT_EQ(clamp["hold"].time, 1.0f);
    EXPECT_FLOAT_EQ(clamp.transform().localPosition().x, 1.0f);
}

TEST_F(ClipPlayerTest, playing_a_clip_that_plays_does_not_rewind_it_but_stops_the_others) {
    Animation& a = animated({slide("walk", "loop"), slide("idle", "loop")});
    a.play("idle");
    a.play("walk");
    frames(4);
    // The second play of a running clip must leave its 0.4 s alone, so game code may ask for the
    // same clip again and again.
    a.play("walk");
    EXPECT_NEAR(a["walk"].time, 0.4f, 1e-4);
    EXPECT_FALSE(a.isPlaying("idle"));
    a.stop("walk");
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a["walk"].time, 0.0f);
    a.play("walk");
    EXPECT_EQ(a["walk"].time, 0.0f);  // stopped clips start over
}

TEST_F(ClipPlayerTest, cross_fade_blends_and_the_faded_clip_counts_as_playing_until_its_weight_is_zero) {
    // A single key holds one position throughout, so the blended x depends on the weights alone.
    auto still = [](const char* name, float x) {
        std::string j = std::string(R"({"name": ")") + name + R"(", "length": 1, "wrapMode": "loop",
            "tracks": [{"position": [[0, )" +
                        std::to_string(x) + R"(, 0, 0]]}]})";
        return clipFrom(j.c_str());
    };
    Animation& a = animated({still("idle", 0), still("walk", 10)});
    a.play("idle");
    frames(1);
    a.crossFade("walk", 0.4f);
    frames(1);
    // 0.1 s of a 0.4 s fade gives walk a weight of 0.25 and idle 0.75, so x is 0.25 * 10 + 0.75 *
    // 0 = 2.5.
    EXPECT_NEAR(a["walk"].weight, 0.25f, 1e-4);
    EXPECT_NEAR(a["idle"].weight, 0.75f, 1e-4);
    EXPECT_NEAR(a.transform().localPosition().x, 2.5f, 1e-3);
    EXPECT_TRUE(a.isPlaying("idle"));
    frames(2);
    // After three frames idle still has a quarter of the weight. The fourth takes it to zero, and
    // only then does it stop.
    EXPECT_TRUE(a.isPlaying("idle"));
    frames(1);
    EXPECT_FALSE(a.isPlaying("idle"));
    EXPECT_TRUE(a.isPlaying("walk"));
    EXPECT_FLOAT_EQ(a["walk"].weight, 1.0f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 10.0f);
}

TEST_F(ClipPlayerTest, a_cross_fade_asked_for_every_step_ends_within_its_length_and_the_old_clip_falls_silent) {
    // A walk with a footfall every quarter second, switched to idle by a cross-fade repeated
    // every physics step, as an enemy's "walk or idle" choice does.
    auto walk = clipFrom(R"({"name": "Walk", "length": 0.5, "wrapMode": "loop", "events": [
        {"time": 0.1, "method": "step"}, {"time": 0.35, "method": "step"}]})");
    GameObject& obj = world.createObject("walker");
    auto& log = obj.addComponent<ClipEventLog>();
    auto& a = obj.addComponent<Animation>();
    a.addClip(walk);
    a.addClip(slide("idle", "loop"));
    a.play("Walk");
    frames(5);
    // Drops the footfalls from before the switch, so the log holds just those heard from the first
    // cross-fade on.
    log.calls.clear();
    constexpr float kFade = 0.3f, kStep = 0.02f;
    int stepsToSilence = -1;
    size_t footfallsDuringFade = 0;
    for (int i = 0; i < 150; ++i) {  // 3 s
        // Asking again must not start the fade anew. If each call did, Walk would keep some weight
        // and go on making footfalls.
        a.crossFade("idle", kFade);
        world.frame(kStep);
        // Notes the first step at which Walk is no longer playing, and the footfalls up to then. A
        // value still at -1 after the loop means it never fell silent.
        if (stepsToSilence < 0 && !a.isPlaying("Walk")) {
            stepsToSilence = i + 1;
            footfallsDuringFade = log.calls.size();
        }
    }
    ASSERT_GT(stepsToSilence, 0);
    // 0.3 s at 0.02 s a step is 15 steps, and one more is allowed.
    EXPECT_LE(stepsToSilence * kStep, kFade + kStep);
    EXPECT_FLOAT_EQ(a["idle"].weight, 1.0f);
    EXPECT_FLOAT_EQ(a["Walk"].weight, 0.0f);
    EXPECT_EQ(log.calls.size(), footfallsDuringFade) << "footfalls after the fade ended";
}

TEST_F(ClipPlayerTest, a_negative_speed_from_rest_plays_backwards_from_the_end) {
    // Either order of setting the speed and playing works.
    for (bool speedFirst : {true, false}) {
        Animation& a = animated({slide("rise", "once")});
        if (speedFirst) a["rise"].speed = -1;
        a.play("rise");
        // The clip has been told to play but no frame has run, so it still rests at time 0.
        // Turning the speed negative now must also send it to the end, not finish it at once.
        if (!speedFirst) a["rise"].speed = -1;
        frames(1);
        EXPECT_NEAR(a.transform().localPosition().x, 0.9f, 1e-4) << speedFirst;
        // Nine frames backwards leave 0.1 s to go. The tenth reaches 0, which is the end for a
        // clip played in reverse.
        frames(8);
        EXPECT_TRUE(a.isPlaying("rise"));
        frames(1);
        EXPECT_FALSE(a.isPlaying("rise"));
        EXPECT_FLOAT_EQ(a.transform().localPosition().x, 0.0f);
    }
}

TEST_F(ClipPlayerTest, events_fire_once_each_in_order_even_when_a_frame_skips_past_them) {
    auto clip = clipFrom(R"({"name": "walk", "length": 1, "wrapMode": "once", "events": [
        {"time": 0, "method": "say", "arg": "start"}, {"time": 0.25, "method": "step"},
        {"time": 0.3, "method": "say", "arg": "mid"}, {"time": 1, "method": "say", "arg": "end"}]})");
    struct Case {
        float dt;
        std::vector<std::string> afterFirstFrame;
    };
    for (const Case& c :
         {Case{0.1f, {"start"}}, Case{0.3f, {"start", "step", "mid"}}, Case{1.0f / 3, {"start", "step", "mid"}}}) {
        World w;
        GameObject& obj = w.createObject("walker");
        auto& log = obj.addComponent<ClipEventLog>();
        auto& a = obj.addComponent<Animation>();
        a.addClip(clip);
        a.play("walk");
        w.frame(c.dt);
        EXPECT_EQ(log.calls, c.afterFirstFrame) << c.dt;
        // Runs well past the length at each step size, to show that "end" comes once and nothing
        // is repeated.
        for (int i = 0; i < 20; ++i) w.frame(c.dt);
        EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "step", "mid", "end"})) << c.dt;
    }
}

TEST_F(ClipPlayerTest, looping_events_fire_every_cycle_and_backwards_in_reverse_order) {
    auto clip = clipFrom(R"({"name": "walk", "length": 0.5, "wrapMode": "loop", "events": [
        {"time": 0.1, "method": "say", "arg": "left"}, {"time": 0.35, "method": "say", "arg": "right"}]})");
    GameObject& obj = world.createObject("walker");
    auto& log = obj.addComponent<ClipEventLog>();
    auto& a = obj.addComponent<Animation>();
    a.addClip(clip);
    a.play("walk");
    // The three frames end at 1/3, 2/3 and 1 s. The first passes left at 0.1, the second right at
    // 0.35 and, after the wrap, left again at 0.6, and the third right at 0.85.
    world.frame(1.0f / 3);
    world.frame(1.0f / 3);
    world.frame(1.0f / 3);  // 1.0 s: two full cycles
    EXPECT_EQ(log.calls, (std::vector<std::string>{"left", "right", "left", "right"}));
    log.calls.clear();
    a["walk"].speed = -1;
    world.frame(0.3f);  // 0.0 -> wraps to 0.2: passes 0.35 going down
    world.frame(0.2f);  // 0.2 -> 0.0: passes 0.1
    EXPECT_EQ(log.calls, (std::vector<std::string>{"right", "left"}));
}

TEST_F(ClipPlayerTest, a_looping_event_at_the_start_fires_each_cycle_when_frames_land_exactly_on_the_end) {
    auto clip = clipFrom(R"({"name": "tick", "length": 0.5, "wrapMode": "loop", "events": [
        {"time": 0, "method": "say", "arg": "start"}, {"time": 0.5, "method": "say", "arg": "end"}]})");
    GameObject& obj = world.createObject("clock");
    auto& log = obj.addComponent<ClipEventLog>();
    auto& a = obj.addComponent<Animation>();
    a.addClip(clip);
    a.play("tick");
    // Quarters are exact in binary floating point, so the end is hit without rounding. Landing
    // there fires "end" but not yet the "start" of the next cycle, which waits for the following
    // frame. That is why the log stops at "end" after the fourth.
    for (int i = 0; i < 4; ++i) world.frame(0.25f);  // lands on 0.5 exactly, twice
    EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(ClipPlayerTest, time_written_by_game_code_jumps_without_firing_the_events_in_between) {
    auto clip = clipFrom(R"({"name": "walk", "length": 1, "wrapMode": "once", "events": [
        {"time": 0.2, "method": "say", "arg": "skipped"}, {"time": 0.7, "method": "say", "arg": "landed"}]})");
    GameObject& obj = world.createObject("walker");
    auto& log = obj.addComponent<ClipEventLog>();
    auto& a = obj.addComponent<Animation>();
    a.addClip(clip);
    a.play("walk");
    // The jump passes 0.2 without firing it. The next frame runs from 0.7 to 0.8 and includes its
    // starting point, so the event at 0.7 does fire.
    a["walk"].time = 0.7f;
    world.frame(0.1f);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"landed"}));
}

TEST_F(ClipPlayerTest, an_event_that_destroys_the_object_ends_the_frame_cleanly) {
    auto clip = clipFrom(R"({"name": "go", "length": 1, "events": [
        {"time": 0.1, "method": "vanish"}, {"time": 0.2, "method": "step"}]})");
    GameObject& obj = world.createObject("doomed");
    obj.addComponent<ClipEventDestroyer>();
    auto& a = obj.addComponent<Animation>();
    a.addClip(clip);
    a.play("go");
    // The handle can be asked whether the object still exists. The plain references to the object
    // and its player must not be used after the next frame, which destroys both.
    Handle<GameObject> h(&obj);
    // Covers both events in one frame, so the destroying one at 0.1 comes while another at 0.2 is
    // still due.
    world.frame(0.3f);
    EXPECT_FALSE(h);
    // A further frame shows that the world goes on running without the object.
    world.frame(0.1f);
}

TEST_F(ClipPlayerTest, the_default_clip_plays_on_activation_and_everything_stops_on_deactivation) {
    GameObject& obj = world.createObject("fan");
    // Kept inactive while the clip fields are filled in, because activation is the moment the
    // default clip is started.
    obj.setActive(false);
    auto& a = obj.addComponent<Animation>();
    a.clip = AssetRef<AnimationClip>{"spin", slide("spin", "loop")};
    a.clips = {a.clip};
    EXPECT_FALSE(a.play("spin"));  // an inactive object plays nothing
    obj.setActive(true);
    EXPECT_TRUE(a.isPlaying("spin"));
    frames(3);
    obj.setActive(false);
    EXPECT_FALSE(a.isPlaying());
    obj.setActive(true);
    // Deactivating does more than pause: the clip had run for 0.3 s and begins again at 0.
    EXPECT_EQ(a["spin"].time, 0.0f);
    a.playAutomatically = false;
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(ClipPlayerTest, a_disabled_player_holds_its_clips_where_they_are) {
    Animation& a = animated({slide("open", "once")});
    a.play("open");
    frames(3);
    // Disabling the player, unlike deactivating its object, keeps the time and the playing state.
    // The clip stays at 0.3 and goes on to 0.4 once enabled.
    a.setEnabled(false);
    frames(3);
    EXPECT_NEAR(a["open"].time, 0.3f, 1e-4);
    EXPECT_TRUE(a.isPlaying("open"));
    a.setEnabled(true);
    frames(1);
    EXPECT_NEAR(a["open"].time, 0.4f, 1e-4);
}

TEST_F(ClipPlayerTest, clips_run_in_scaled_time) {
    Animation& a = animated({slide("open", "once")});
    a.play("open");
    world.time().timeScale = 0;
    frames(5);
    EXPECT_EQ(a["open"].time, 0.0f);
    // At half speed two frames of 0.1 s advance the clip by 0.1 s. At scale 0 it stands still but
    // is not stopped.
    world.time().timeScale = 0.5f;
    frames(2);
    EXPECT_NEAR(a["open"].time, 0.1f, 1e-4);
}

TEST_F(ClipPlayerTest, a_door_clip_turns_its_hinge_child_by_relative_path) {
    GameObject& door = world.createObject("door1");
    door.transform().setPosition({5, 0, 0});
    GameObject& hinge = world.createObject("Hinge", &door.transform());
    GameObject& panel = world.createObject("Panel", &hinge.transform());
    panel.transform().setLocalPosition({0, 0, 1});  // the panel sticks out 1 along +Z
    auto& a = door.addComponent<Animation>();
    // The path is looked up from the object that holds the player, so "Hinge" is its child. No
    // wrap mode is given, and the clip ends after one run like a once clip.
    a.addClip(clipFrom(R"({"name": "HouseDoorOpen", "length": 1, "tracks": [
        {"path": "Hinge", "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}]})"));
    a.play("HouseDoorOpen");
    frames(12);
    EXPECT_FALSE(a.isPlaying());
    Vec3 p = panel.transform().position();
    // The door stands at x = 5 and the panel reaches 1 further along +X after the turn, which
    // makes 6.
    EXPECT_NEAR(p.x, 6, 1e-4);  // turned 90 degrees about Y: +Z becomes +X
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(door.transform().position().x, 5, 1e-6);  // the door itself is not animated
}

TEST_F(ClipPlayerTest, a_rotation_key_pair_can_turn_a_full_circle) {
    Animation& a = animated({clipFrom(R"({"name": "snurr", "length": 1, "tracks": [
        {"rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})")});
    a.play("snurr");
    frames(5);
    // Angles are blended as numbers between the keys: half of 360 is 180, and 0.7 of it is 252.
    // Blended as orientations, 0 and 360 would be the same and nothing would turn.
    EXPECT_NEAR(a.transform().localEulerAngles().y, 180, 1e-2);
    frames(2);
    EXPECT_NEAR(a.transform().localEulerAngles().y, 252, 1e-2);
}

TEST_F(ClipPlayerTest, an_unknown_clip_name_is_refused_and_its_state_lookup_is_a_null_reference) {
    Animation& a = animated({slide("open", "once")});
    // Names are case-sensitive. Play reports the miss by returning false and state by a null
    // pointer, while the index operator throws, so code that is unsure of a name should use one of
    // the first two.
    EXPECT_FALSE(a.play("Open"));
    EXPECT_EQ(a.state("Open"), nullptr);
    EXPECT_THROW(a["Open"], NullReference);
}

TEST(AnimatorTest, plays_named_states_and_holds_the_last_pose_of_a_clip_that_plays_once) {
    World world;
    GameObject& rat = world.createObject("rat");
    // Stays inactive until the states are listed, so that activation finds them and enters the
    // first one, Idle.
    rat.setActive(false);
    auto& anim = rat.addComponent<Animator>();
    anim.states = {AssetRef<AnimationClip>{"Idle", slide("Idle", "loop")},
                   AssetRef<AnimationClip>{"Run", slide("Run", "once")}};
    rat.setActive(true);
    EXPECT_EQ(anim.currentState(), "Idle");
    EXPECT_TRUE(anim.play("Run"));
    EXPECT_TRUE(anim.isInState("Run"));
    // 1.5 s is past the end of the one-second Run clip. The state remains Run with its normalized
    // time held at 1 and does not fall back to Idle.
    for (int i = 0; i < 15; ++i) world.frame(0.1f);
    EXPECT_FLOAT_EQ(rat.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.0f);
    // A refused state leaves the current one untouched.
    EXPECT_FALSE(anim.play("Jump"));
    EXPECT_EQ(anim.currentState(), "Run");
}

}  // namespace
