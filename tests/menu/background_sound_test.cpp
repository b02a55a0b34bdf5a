/*
 * Steps a fade component at 50 frames a second and reads the volume it leaves on the audio source
 * beside it. The test sets the two request flags and checks that they clear when a fade ends.
 */
#include <gtest/gtest.h>

#include "menu/backgroundsound.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"

using fivedays::backgroundSound;

TEST(BackgroundSound, fades_up_to_its_level_and_down_to_silence_at_a_steady_rate) {
    platform::World world;
    auto& holder = world.createObject("NightSound");
    auto& source = holder.addComponent<platform::audio::AudioSource>();
    source.volume = 0;
    auto& fade = holder.addComponent<backgroundSound>();
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) world.frame(0.02f);
    };
    fade.fadeUp = true;
    run(0.5f);
    // The rate is 0.3 a second: half a second gives 0.15, and one more would pass 0.35, where it
    // stops.
    EXPECT_NEAR(source.volume, 0.15f, 0.01f);
    run(1);
    EXPECT_FLOAT_EQ(source.volume, 0.35f);
    EXPECT_FALSE(fade.fadeUp);
    fade.fadeDown = true;
    run(0.5f);
    EXPECT_NEAR(source.volume, 0.2f, 0.01f);
    // A fade up asked for while it falls turns it round.
    fade.fadeUp = true;
    run(0.1f);
    EXPECT_FALSE(fade.fadeDown);
    EXPECT_GT(source.volume, 0.2f);
    fade.fadeDown = true;
    fade.fadeUp = false;
    run(2);
    EXPECT_EQ(source.volume, 0);
    EXPECT_FALSE(fade.fadeDown);
}
