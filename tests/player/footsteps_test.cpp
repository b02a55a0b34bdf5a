/*
 * Checks which footstep clip sounds, when steps are silent and which walk bob plays. The first two
 * tests call step() directly with flags set by hand; the last two push the stick and let the rig
 * run the controller, the bob animation and the footsteps together. Sounds are read back from the
 * audio system's voices, not from the footsteps object.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_system.hpp"
#include "player_rig.hpp"
#include "settings/keys.hpp"

using platform::Vec2;

namespace {

class Steps : public fixtures::PlayerRig {
protected:
    void SetUp() override {
        PlayerRig::SetUp();
        ground("floor", {0, 0, 0});
        spawn({0, 0, 0});
    }
    // The clip of the newest one-shot on the footsteps' own source, or "" when none sounds.
    std::string lastStep() {
        // The source check leaves out one-shots played on other sources. Later matches overwrite
        // earlier ones, so the last matching voice in the list wins.
        std::string name;
        for (const auto& v : world.system<platform::audio::AudioSystem>().voices())
            if (v.oneShot && !v.ended && v.source.get() == pivot->getComponent<platform::audio::AudioSource>())
                name = v.clip->name();
        return name;
    }
    void surface(bool grus, bool water, bool concrete) {
        footsteps->walkGrus = grus;
        footsteps->walkWater = water;
        footsteps->walkConcrete = concrete;
    }
};

struct SurfaceCase {
    bool grus, water, concrete;
    int nightmare;
    const char* clip;
};

TEST_F(Steps, each_footfall_plays_a_clip_of_the_surface_underfoot) {
    const SurfaceCase cases[] = {
        {true, false, false, 0, "stepGrus1"},    {false, true, false, 0, "stepWater1"},
        {false, false, true, 0, "stepConcrete"}, {false, false, true, 1, "stepConcreteSticky1"},  // the nightmare look
        {true, false, true, 0, "stepConcrete"},  // concrete wins over gravel and water
        {false, true, true, 0, "stepConcrete"},  {false, false, false, 0, "stepConcrete"},
    };
    footsteps->isWalking = true;
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "grus " << c.grus << " water " << c.water << " concrete " << c.concrete
                                        << " nightmare " << c.nightmare);
        // Written for every case, zero included, so the sticky clip does not carry over to the
        // next one.
        store.setInt(fivedays::keys::NightMareOnOff, c.nightmare);
        surface(c.grus, c.water, c.concrete);
        // Ends the previous case's one-shot, which lastStep() could otherwise still find.
        pivot->getComponent<platform::audio::AudioSource>()->stop();
        footsteps->step();
        // rfind from position 0 can match only at the start, so this tests a prefix and gives 0
        // when the name begins with it.
        EXPECT_EQ(lastStep().rfind(std::string("Player/") + c.clip, 0), 0u) << "played \"" << lastStep() << "\"";
    }
}

TEST_F(Steps, no_footfall_sounds_while_not_walking_and_stopping_silences_the_step_under_way) {
    footsteps->isWalking = false;
    footsteps->step();
    EXPECT_EQ(lastStep(), "");
    footsteps->isWalking = true;
    footsteps->step();
    EXPECT_NE(lastStep(), "");
    footsteps->stopwalk();
    EXPECT_EQ(lastStep(), "");
}

TEST_F(Steps, the_walk_bob_limps_on_hurt_days_unless_limping_is_switched_off) {
    struct LimpCase {
        bool hurt, morehurt;
        int limpingOnOff;
        const char* bob;
    };
    // hurt goes before morehurt: with both set, Headbob2NY plays. A stored 1 switches limping off
    // and brings back the plain bob for either injury.
    const LimpCase cases[] = {
        {false, false, 0, "HeadbobNY"}, {true, false, 0, "Headbob2NY"}, {false, true, 0, "Headbob3NY"},
        {true, true, 0, "Headbob2NY"},  {true, false, 1, "HeadbobNY"},  {false, true, 1, "HeadbobNY"},
    };
    for (const LimpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "hurt " << c.hurt << " morehurt " << c.morehurt << " limpingOnOff "
                                        << c.limpingOnOff);
        footsteps->hurt = c.hurt;
        footsteps->morehurt = c.morehurt;
        store.setInt(fivedays::keys::limpingOnOff, c.limpingOnOff);
        stick.inputDir = {0, 1};
        steps(3);
        auto& clips = *pivot->getComponent<platform::anim::Animation>();
        EXPECT_TRUE(clips.isPlaying(c.bob));
        EXPECT_FLOAT_EQ(clips[c.bob].speed, 0.9f) << "the stick's band sets the bob's speed";
        EXPECT_FLOAT_EQ(controller->forwardSpeed, 6) << "limping never slows the player";
        // Letting go returns the player to idle, so the next case has to start its bob afresh.
        stick.inputDir = Vec2(0);
        steps(2);
        EXPECT_TRUE(clips.isPlaying("playerIdleNY"));
        EXPECT_FALSE(clips.isPlaying(c.bob));
    }
}

TEST_F(Steps, walking_plays_footfalls_from_the_bobs_events) {
    footsteps->walkConcrete = true;
    stick.inputDir = {0, 1};
    int footfalls = 0;
    std::string last;
    for (int i = 0; i < 100; ++i) {  // two seconds
        steps(1);
        const std::string now = lastStep();
        // Counts a step when a clip starts after silence or replaces a different one; the same
        // name in the next sample is taken as the same step.
        if (!now.empty() && now != last) ++footfalls;
        last = now;
    }
    // The bob's cycle is 0.8 s at speed 0.9: two footfalls per 0.89 s.
    EXPECT_GE(footfalls, 3);
    // Two seconds hold 2 / 0.89 = 2.25 cycles, about 4.5 footfalls; the bounds leave room for the
    // start of the walk and where in the cycle it ends.
    EXPECT_LE(footfalls, 5);
}

}  // namespace
