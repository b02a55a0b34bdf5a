#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
using namespace platform::audio;

namespace {

// A clip of constant level, `seconds` long at 1000 frames a second (easy frame arithmetic).
std::shared_ptr<const AudioClip> tone(const char* name, float seconds, float level = 0.5f) {
    return AudioClip::fromSamples(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), level));
}

AssetRef<AudioClip> ref(std::shared_ptr<const AudioClip> clip) {
    return {clip->name(), clip};
}

class AudioTest : public ::testing::Test {
protected:
    AudioSource& source(std::shared_ptr<const AudioClip> clip = nullptr, bool playOnAwake = false) {
        GameObject& obj = world.createObject("speaker");
        obj.setActive(false);
        auto& s = obj.addComponent<AudioSource>();
        s.playOnAwake = playOnAwake;
        if (clip) s.clip = ref(clip);
        obj.setActive(true);
        return s;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    AudioSystem& audio() { return world.system<AudioSystem>(); }
    std::vector<float> mixed(int frames, int rate = 1000) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        audio().mixer().mix(out.data(), frames, rate);
        return out;
    }
    World world;
};

TEST_F(AudioTest, a_clip_plays_for_its_length_in_real_time) {
    AudioSource& s = source(tone("bell", 1.0f));
    s.play();
    EXPECT_TRUE(s.isPlaying());
    world.time().timeScale = 0;  // a paused game still sounds
    frames(9);                   // a voice advances in every frame after the one it started in
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.9f, 1e-4);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, a_long_frame_counts_in_full_as_it_would_on_a_sound_card) {
    AudioSource& s = source(tone("music", 5.0f));
    s.play();
    world.frame(1.5f);  // game time is capped at a third of a second; sound is not
    EXPECT_NEAR(s.time(), 1.5f, 1e-4);
}

TEST_F(AudioTest, a_looping_clip_wraps_and_pitch_changes_its_rate) {
    AudioSource& s = source(tone("hum", 1.0f));
    s.loop = true;
    s.pitch = 2;
    s.play();
    frames(8);  // 1.6 s of clip at double rate
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.6f, 1e-3);
}

TEST_F(AudioTest, one_shots_overlap_each_other_and_the_clip) {
    AudioSource& s = source(tone("music", 10.0f, 0.25f));
    s.play();
    s.playOneShot(ref(tone("step", 0.3f, 0.25f)));
    frames(1);
    s.playOneShot(tone("step2", 0.3f, 0.25f), 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2);
    frames(1);
    auto out = mixed(1);
    EXPECT_NEAR(out[0], 0.25f + 0.25f + 0.125f, 1e-5);  // clip + one-shot + half-volume one-shot
    frames(1);
    EXPECT_EQ(s.oneShotCount(), 1);
    frames(1);
    EXPECT_EQ(s.oneShotCount(), 0);
    EXPECT_TRUE(s.isPlaying());
    s.playOneShot(ref(tone("step", 0.3f)));
    s.stop();  // stops one-shots too
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotCount(), 0);
}

TEST_F(AudioTest, volume_stays_within_zero_and_one) {
    struct Case {
        float start, change, expected;
    };
    for (const Case& c : {Case{0.5f, -2.0f, 0}, Case{0.5f, 0.7f, 1}, Case{0.2f, -0.1f, 0.1f}, Case{0.0f, -0.01f, 0}}) {
        Volume v = c.start;
        v += c.change;
        EXPECT_FLOAT_EQ(v, c.expected) << c.start << " + " << c.change;
    }
    AudioSource& s = source();
    s.volume = 3;
    EXPECT_EQ(s.volume, 1.0f);
    s.volume = s.volume - 1.5f;
    EXPECT_EQ(s.volume, 0.0f);  // fades that end in silence compare the volume with exactly 0
}

TEST_F(AudioTest, a_clip_played_at_a_point_removes_its_object_when_it_ends) {
    GameObject& obj = audio().playClipAtPoint(tone("creak", 0.5f), {3, 0, 4});
    Handle<GameObject> h(&obj);
    EXPECT_EQ(obj.name(), "One shot audio");
    EXPECT_EQ(obj.transform().position(), Vec3(3, 0, 4));
    EXPECT_TRUE(obj.getComponent<AudioSource>()->isPlaying());
    frames(4);
    EXPECT_TRUE(h);
    frames(1);
    EXPECT_FALSE(h);
}

TEST_F(AudioTest, master_pause_holds_every_voice_and_silences_the_mixer) {
    AudioSource& s = source(tone("music", 2.0f));
    s.play();
    frames(3);
    audio().setPaused(true);
    GameObject& point = audio().playClipAtPoint(tone("creak", 0.1f), {0, 0, 0});
    Handle<GameObject> h(&point);
    frames(10);
    EXPECT_NEAR(s.time(), 0.3f, 1e-4);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(h);  // a temporary waits for the pause to end
    auto out = mixed(8);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    audio().setPaused(false);
    frames(1);
    EXPECT_NEAR(s.time(), 0.4f, 1e-4);
    EXPECT_FALSE(h);
}

TEST_F(AudioTest, master_volume_scales_everything_the_mixer_hears) {
    AudioSource& s = source(tone("music", 2.0f, 0.5f));
    s.volume = 0.5f;
    audio().setMasterVolume(0.5f);
    s.play();
    frames(1);
    EXPECT_NEAR(mixed(1)[0], 0.125f, 1e-6);
    audio().setMasterVolume(4);
    EXPECT_EQ(audio().masterVolume(), 1.0f);
}

TEST_F(AudioTest, pause_and_unpause_keep_the_place_and_play_resumes_a_paused_source) {
    AudioSource& s = source(tone("music", 2.0f));
    s.play();
    frames(3);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    frames(5);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-4);
    s.play();  // playing again starts over
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, play_on_awake_sounds_on_activation_and_deactivation_stops_it) {
    AudioSource& s = source(tone("sting", 1.0f), true);
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().setActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();  // an inactive source plays nothing
    EXPECT_FALSE(s.isPlaying());
    s.gameObject().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, sound_falls_off_with_distance_from_the_listener_and_pans_to_its_side) {
    GameObject& ears = world.createObject("camera");
    ears.addComponent<AudioListener>();
    AudioSource& s = source(tone("step", 1.0f));
    s.spatialBlend = 1;
    s.minDistance = 1;
    struct Case {
        Vec3 at;
        float left, right;
    };
    for (const Case& c : {Case{{0, 0, 0.5f}, 1, 1}, Case{{0, 0, 4}, 0.25f, 0.25f}, Case{{2, 0, 0}, 0, 0.5f},
                          Case{{-2, 0, 0}, 0.5f, 0}}) {
        s.transform().setPosition(c.at);
        Vec2 g = audio().gainsFor(s);
        EXPECT_NEAR(g.x, c.left, 1e-5) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(g.y, c.right, 1e-5) << c.at.x << "," << c.at.z;
    }
    s.spatialBlend = 0;  // a 2D source ignores where it is
    EXPECT_EQ(audio().gainsFor(s), Vec2(1, 1));
}

TEST_F(AudioTest, the_listener_that_counts_is_on_the_camera_drawn_on_top) {
    auto ear = [&](const char* name, std::optional<float> cameraDepth) -> GameObject& {
        GameObject& obj = world.createObject(name);
        if (cameraDepth) obj.addComponent<render::Camera>().depth = *cameraDepth;
        obj.addComponent<AudioListener>();
        return obj;
    };
    GameObject& loose = ear("no camera", std::nullopt);
    EXPECT_EQ(audio().listener(), loose.getComponent<AudioListener>()) << "the only one";
    GameObject& intro = ear("intro camera", 5);
    GameObject& player = ear("player camera", 0);  // live after the intro's, drawn under it
    EXPECT_EQ(audio().listener(), intro.getComponent<AudioListener>());
    intro.setActive(false);  // the intro set goes
    EXPECT_EQ(audio().listener(), player.getComponent<AudioListener>());
    player.getComponent<render::Camera>()->setEnabled(false);
    GameObject& other = ear("another camera", -1);
    EXPECT_EQ(audio().listener(), other.getComponent<AudioListener>()) << "a camera that is off counts as none";
    other.getComponent<render::Camera>()->depth = 0;
    player.getComponent<render::Camera>()->setEnabled(true);
    EXPECT_EQ(audio().listener(), other.getComponent<AudioListener>()) << "equal depth: the one live last";
    other.getComponent<AudioListener>()->setEnabled(false);
    EXPECT_EQ(audio().listener(), player.getComponent<AudioListener>());
}

TEST_F(AudioTest, the_mixer_follows_the_main_thread_and_resamples_to_the_device_rate) {
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000;
    AudioSource& s = source(AudioClip::fromSamples("ramp", 1000, 1, ramp));
    s.play();
    frames(1);
    auto out = mixed(4, 2000);        // twice the clip's rate: half a clip frame per device frame
    EXPECT_NEAR(out[0], 0.1f, 1e-6);  // where the main thread had got to
    EXPECT_NEAR(out[2], 0.1005f, 1e-6);
    EXPECT_NEAR(out[6], 0.1015f, 1e-6);
    s.setTime(0.5f);  // a seek reaches the device
    frames(1);
    EXPECT_NEAR(mixed(1, 1000)[0], 0.6f, 1e-6);  // 0.5 s + one advanced frame
}

TEST_F(AudioTest, voices_keep_their_own_place_in_the_mixer_while_others_start_and_stop) {
    // Three ramps (each sample is its own position), started together; the mixer runs ahead of
    // the main thread, as a device does between frames.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 10000;
    AudioSource* ramps[3];
    for (auto*& r : ramps) {
        r = &source(AudioClip::fromSamples("ramp", 1000, 1, ramp));
        r->play();
    }
    frames(1);
    mixed(300);
    ramps[0]->stop();                      // the first voice goes ...
    source(tone("late", 1.0f, 0)).play();  // ... and a new one comes after the rest
    frames(1);
    // The two ramps left go on where the mixer had got to (frame 100 when handed over, then 300
    // mixed), not from the main thread's place (frame 200).
    auto out = mixed(1);
    EXPECT_NEAR(out[0], 2 * 0.0400f, 1e-6);
}

TEST_F(AudioTest, the_device_thread_can_mix_while_the_main_thread_plays) {
    AudioSource& s = source(tone("music", 5.0f));
    std::atomic<bool> done = false;
    std::thread device([&] {
        std::vector<float> buffer(512);
        while (!done) audio().mixer().mix(buffer.data(), 256, 48000);
    });
    for (int i = 0; i < 200; ++i) {
        if (i % 7 == 0) s.playOneShot(tone("tick", 0.05f));
        if (i % 50 == 0) s.play();
        world.frame(1.0f / 60);
    }
    done = true;
    device.join();
    EXPECT_TRUE(s.isPlaying());
}

// A 16-bit mono RIFF file, built by hand so the test needs no file.
std::vector<unsigned char> wav16(const std::vector<short>& samples, int rate) {
    std::vector<unsigned char> b;
    // Room for it all at once: GCC 12 at -O2 takes the growth of a few bytes for an overflow.
    b.reserve(44 + samples.size() * 2);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (short s : samples) u16(static_cast<std::uint16_t>(s));
    return b;
}

TEST(AudioClipTest, wav_files_decode_to_float_samples_and_know_their_length) {
    auto clip = AudioClip::decodeWav("blip", wav16({0, 16384, -16384, 32767}, 22050));
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frames(), 4);
    EXPECT_NEAR(clip->length(), 4.0f / 22050, 1e-9);
    EXPECT_NEAR(clip->at(1, 0), 0.5f, 1e-4);
    EXPECT_NEAR(clip->at(2, 1), -0.5f, 1e-4);  // a mono clip gives its channel to both sides
}

TEST(AudioClipTest, damaged_sound_data_is_refused_with_a_reason) {
    auto good = wav16({1, 2, 3}, 22050);
    std::vector<unsigned char> truncated(good.begin(), good.begin() + 20);
    std::vector<unsigned char> noise(64, 0x5a);
    EXPECT_THROW(AudioClip::decodeWav("x", truncated), std::runtime_error);
    EXPECT_THROW(AudioClip::decodeWav("x", noise), std::runtime_error);
    EXPECT_THROW(AudioClip::decodeOgg("x", noise), std::runtime_error);
    // A 60-byte file whose data chunk claims more than it holds, and one with no samples at all.
    auto cut = wav16(std::vector<short>(100, 7), 22050);
    cut.resize(60);
    // One whose data chunk claims 4 GB (found by the fuzzer): refused before anything is allocated.
    auto huge = wav16(std::vector<short>(100, 7), 22050);
    const unsigned char claim[] = {0x0e, 0x0c, 0xec, 0xff};
    std::copy(std::begin(claim), std::end(claim), huge.begin() + 40);
    for (const auto& bytes : {cut, wav16({}, 22050), huge}) {
        try {
            AudioClip::decodeWav("x", bytes);
            ADD_FAILURE() << bytes.size() << " bytes were taken for a sound";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
    try {
        AudioClip::decodeWav("x", huge);
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'data' chunk claims 4293659662 bytes"), std::string::npos) << e.what();
    }
}

std::vector<unsigned char> testSound(const std::string& file) {
    std::ifstream in(std::string(FIVEDAYS_TEST_DATA) + "/audio/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioClipTest, ogg_vorbis_files_decode_to_float_samples_and_know_their_length) {
    // A tenth of a second of 440 Hz at half scale on the left and 660 Hz at a quarter on the right.
    auto clip = AudioClip::decodeOgg("tone", testSound("tone_stereo_22050.ogg"));
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 2205);
    float left = 0, right = 0;
    for (int f = 0; f < clip->frames(); ++f) {
        left = std::max(left, std::abs(clip->at(f, 0)));
        right = std::max(right, std::abs(clip->at(f, 1)));
    }
    EXPECT_NEAR(left, 0.49f, 0.06f);
    EXPECT_NEAR(right, 0.24f, 0.04f);
}

// An Ogg page carries a CRC of its bytes (taken with the CRC field zero): a byte changed inside
// one needs a new CRC, or the container drops the page before the decoder sees the change.
void renewPageCrc(std::vector<unsigned char>& bytes, size_t page) {
    const size_t segments = bytes.at(page + 26);
    size_t end = page + 27 + segments;
    for (size_t s = 0; s < segments; ++s) end += bytes.at(page + 27 + s);
    for (size_t i = 22; i < 26; ++i) bytes.at(page + i) = 0;
    std::uint32_t crc = 0;
    for (size_t i = page; i < end; ++i) {
        crc ^= static_cast<std::uint32_t>(bytes.at(i)) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (size_t i = 0; i < 4; ++i) bytes.at(page + 22 + i) = static_cast<unsigned char>(crc >> (8 * i));
}

TEST(AudioClipTest, a_damaged_ogg_file_is_refused_naming_its_fault_without_stalling_or_leaking) {
    const auto tone = testSound("tone_stereo_22050.ogg");
    // The second page starts at byte 58 and holds the comment and setup headers. The comment
    // header starts at byte 100: 0x03 "vorbis", the vendor's length (52) and name, then the
    // comment count.
    constexpr size_t secondPage = 58, vendorLength = 107, commentCount = 163;
    auto same = tone;
    renewPageCrc(same, secondPage);
    ASSERT_EQ(same, tone) << "the test's CRC is not the container's";
    auto changed = [&](size_t at, std::uint32_t value, size_t width) {
        auto bytes = tone;
        for (size_t i = 0; i < width; ++i) bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
        renewPageCrc(bytes, secondPage);
        return bytes;
    };
    auto cut = tone;
    cut.resize(3000);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"cut inside the setup header", cut, "not a readable Ogg Vorbis file"},
        {"a vendor name of 1.4 GB", changed(vendorLength, 1399285583, 4), "a damaged Vorbis header"},
        {"two billion comments", changed(commentCount, 0x7fffffff, 4), "a damaged Vorbis header"},
        // Found by the fuzzer: one byte of a codebook, which made the decoder used before stop
        // setting up and keep the memory it had taken (the leak checker sees it).
        {"a damaged codebook", changed(1432, 0xa2, 1), "a damaged Vorbis header"},
        // Found by the fuzzer: after an empty second page the decoder used before took the next
        // bytes for a 1.4 GB vendor name and read it a byte at a time for minutes.
        {"an empty second page", testSound("decoder_stall_182_bytes.ogg"), "not a readable Ogg Vorbis file"},
    };
    for (const auto& c : cases) {
        try {
            AudioClip::decodeOgg("x", c.bytes);
            ADD_FAILURE() << c.what << ": taken for a sound";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

}  // namespace

namespace {

TEST_F(AudioTest, a_volume_change_is_ramped_over_one_device_buffer) {
    AudioSource& s = source(tone("hum", 5.0f, 1.0f));
    s.loop = true;
    s.play();
    frames(1);
    mixed(4);
    s.volume = 0;
    frames(1);
    auto out = mixed(4);
    EXPECT_NEAR(out[0], 0.75f, 1e-5);  // 1 -> 0 over four frames
    EXPECT_NEAR(out[4], 0.25f, 1e-5);
    EXPECT_NEAR(out[6], 0.0f, 1e-5);
    EXPECT_EQ(mixed(4)[0], 0.0f);
}

TEST_F(AudioTest, the_history_tells_a_headless_test_what_sounded) {
    AudioSource& s = source(tone("music", 5.0f));
    s.play();
    s.playOneShot(tone("step", 0.1f));
    s.playOneShot(tone("step", 0.1f));
    frames(5);
    EXPECT_EQ(audio().timesPlayed("step"), 2);
    EXPECT_EQ(audio().timesPlayed("music"), 1);
    ASSERT_EQ(audio().historySize(), 3u);
    EXPECT_EQ(audio().played(1).source, "speaker");
    EXPECT_TRUE(audio().played(1).oneShot);
}

TEST_F(AudioTest, the_history_keeps_the_latest_starts_by_path_and_counts_every_start) {
    AudioSource& s = source();
    GameObject& room = world.createObject("room");
    s.transform().setParent(&room.transform());
    const auto step = tone("step", 0.1f);
    const size_t starts = AudioSystem::kHistoryLength + 44;
    for (size_t i = 0; i < starts; ++i) s.playOneShot(i + 1 == starts ? tone("last", 0.1f) : step);
    EXPECT_EQ(audio().timesPlayed("step"), static_cast<int>(starts - 1)) << "counted past the history's length";
    EXPECT_EQ(audio().timesPlayed("last"), 1);
    ASSERT_EQ(audio().historySize(), AudioSystem::kHistoryLength);
    EXPECT_EQ(audio().played(AudioSystem::kHistoryLength - 1).clip, "last") << "newest last";
    EXPECT_EQ(audio().played(0).clip, "step");
    EXPECT_EQ(audio().played(0).source, "room/speaker");
    audio().clearHistory();
    EXPECT_EQ(audio().historySize(), 0u);
    EXPECT_EQ(audio().timesPlayed("step"), 0);
}

}  // namespace
