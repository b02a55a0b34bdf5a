/*
 * Drives a world frame by frame with chosen frame times and checks how coroutine sequences,
 * repeating calls and the clocks advance. The Host behaviour's sequences append to a log as they
 * pass each step, so a test reads off how far they got and in what order. Sequences belong to the
 * behaviour that started them: deactivating or destroying its object ends them, while disabling
 * the behaviour does not. The final test uses a world of its own to count fixed steps.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.hpp"

using namespace platform;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
    Sequence steps(float seconds) {
        log.push_back("begin");
        co_await wait(seconds);
        log.push_back("after wait");
        co_await wait(seconds);
        log.push_back("end");
    }
    Sequence inner() {
        log.push_back("inner begin");
        co_await wait(0.1);
        log.push_back("inner end");
    }
    Sequence outer() {
        log.push_back("outer begin");
        co_await inner();
        log.push_back("outer end");
    }
    // Shows that deactivation takes effect at a suspension point: the body runs on to the co_await
    // and is not resumed after it.
    Sequence deactivatesItself() {
        log.push_back("step");
        gameObject().setActive(false);
        log.push_back("step completes");  // the step under way completes
        co_await nextFrame();
        log.push_back("never");
    }
    Sequence realtime() {
        co_await waitRealtime(0.5);
        log.push_back("real");
    }
};

class Sequences : public ::testing::Test {
protected:
    // Creates the object on first use, so a test that never calls this has an empty world; later
    // calls return the same Host and its log.
    Host& host() {
        if (!host_) host_ = &world.createObject("host").addComponent<Host>();
        return *host_;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    World world;
    Host* host_ = nullptr;
};

TEST_F(Sequences, start_runs_at_once_up_to_the_first_wait) {
    host().startSequence(host().steps(1));
    EXPECT_EQ(host().log, std::vector<std::string>{"begin"});
}

TEST_F(Sequences, waits_count_scaled_time_and_stand_still_at_time_scale_zero) {
    host().startSequence(host().steps(0.5f));
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s wait; the fifth completes it.
    frames(4);
    EXPECT_EQ(host().log.size(), 1u);
    frames(1);
    EXPECT_EQ(host().log.back(), "after wait");
    world.time().timeScale = 0;
    // Five seconds of frames at scale 0 add nothing to the second 0.5 s wait, which then still
    // needs its full five frames.
    frames(50);
    EXPECT_EQ(host().log.back(), "after wait");
    world.time().timeScale = 1;
    frames(5);
    EXPECT_EQ(host().log.back(), "end");
}

TEST_F(Sequences, a_wait_of_zero_resumes_on_the_next_frame_not_the_same_one) {
    host().startSequence(host().steps(0));
    EXPECT_EQ(host().log.size(), 1u);
    // Each zero wait costs one frame, so the log grows by a single entry per frame instead of
    // running to the end at once.
    frames(1);
    EXPECT_EQ(host().log.size(), 2u);
    frames(1);
    EXPECT_EQ(host().log.size(), 3u);
}

TEST_F(Sequences, deactivation_stops_at_the_next_wait_and_disabling_does_not) {
    host().startSequence(host().deactivatesItself());
    frames(3);
    EXPECT_EQ(host().log, (std::vector<std::string>{"step", "step completes"}));
    // Reactivating does not revive the stopped sequence: the log stays at two entries.
    host().gameObject().setActive(true);
    frames(3);
    EXPECT_EQ(host().log.size(), 2u);

    host().log.clear();
    host().startSequence(host().steps(0.1f));
    host().setEnabled(false);
    frames(3);
    EXPECT_EQ(host().log.back(), "end");
}

TEST_F(Sequences, a_sequence_started_twice_runs_twice) {
    host().startSequence(host().steps(0.1f));
    host().startSequence(host().steps(0.1f));
    // Two waits of 0.1 s fit in three frames, and both copies must reach the end independently.
    frames(3);
    EXPECT_EQ(std::count(host().log.begin(), host().log.end(), "end"), 2);
}

TEST_F(Sequences, awaiting_a_sequence_resumes_the_caller_when_it_ends) {
    host().startSequence(host().outer());
    EXPECT_EQ(host().log, (std::vector<std::string>{"outer begin", "inner begin"}));
    // The inner wait ends in this frame, and the caller continues in the same frame rather than
    // one later.
    frames(1);
    EXPECT_EQ(host().log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Sequences, starting_on_an_inactive_object_is_logged_and_does_nothing) {
    std::vector<std::string> logged;
    world.log().setSink([&](const std::string& m) { logged.push_back(m); });
    host().gameObject().setActive(false);
    // Calling steps() only makes the coroutine; as it is never resumed, not even "begin" is
    // logged.
    EXPECT_FALSE(host().startSequence(host().steps(0.1f)));
    EXPECT_TRUE(host().log.empty());
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(Sequences, destroying_the_host_ends_its_sequences_and_realtime_waits_ignore_the_time_scale) {
    host().startSequence(host().realtime());
    world.time().timeScale = 0;
    // Six frames give 0.6 s of real time, enough for the 0.5 s wait although scaled time stands
    // still.
    frames(6);
    EXPECT_EQ(host().log, std::vector<std::string>{"real"});

    GameObject& other = world.createObject("other");
    Host& h2 = other.addComponent<Host>();
    // The time scale is still 0 here, so this scaled wait cannot run out by itself; the count of 0
    // below must come from destroying the host.
    h2.startSequence(h2.steps(0.1f));
    world.destroy(other);
    frames(5);  // would crash under the sanitizers if the frame outlived its host
    EXPECT_EQ(world.scheduler().runningCount(), 0u);
}

TEST_F(Sequences, invoke_repeating_keeps_running_while_disabled_or_inactive_until_cancelled) {
    int calls = 0;
    auto id = host().invokeRepeating([&] { ++calls; }, 0.2f, 0.2f);
    // Unlike a sequence, a repeating call survives deactivation, so it has to be cancelled
    // explicitly.
    host().setEnabled(false);
    host().gameObject().setActive(false);
    frames(10);  // 1.0 s: calls at 0.2, 0.4, 0.6, 0.8, 1.0
    EXPECT_EQ(calls, 5);
    host().cancelInvoke(id);
    frames(10);
    EXPECT_EQ(calls, 5);
}

TEST(Time, fixed_steps_follow_scaled_time_and_the_frame_time_is_capped) {
    struct Counter : Behaviour {
        int steps = 0;
        float seenDelta = 0;
        void fixedUpdate() override {
            ++steps;
            // Inside a fixed step the delta is the step length of 0.02 s, not the 1/60 s of the
            // frame.
            seenDelta = time().deltaTime();
        }
    };
    World world;
    auto& c = world.createObject("c").addComponent<Counter>();
    for (int i = 0; i < 60; ++i) world.frame(1 / 60.0f);
    // One second of frames holds 1 / 0.02 = 50 steps.
    EXPECT_EQ(c.steps, 50);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    world.frame(5.0f);  // a stall: capped to 1/3 s
    // The capped third of a second holds 16 whole steps (0.333 / 0.02 = 16.7), hence 50 + 16 = 66.
    EXPECT_EQ(c.steps, 66);
    EXPECT_NEAR(world.time().time(), 1.0 + 1.0 / 3.0, 1e-6);
    // Real time is not capped: 1 s of normal frames plus the whole 5 s stall.
    EXPECT_NEAR(world.time().realtimeSinceStartup(), 6.0, 1e-6);
    world.time().timeScale = 0;
    world.frame(0.1f);
    EXPECT_EQ(c.steps, 66);
    // 60 normal frames, the stall and the paused one: a frame counts even when scaled time does
    // not move.
    EXPECT_EQ(world.time().frameCount(), 62u);
}

}  // namespace
