/*
 * Loads scenes, clips and sounds from files in a scratch folder and checks both that good data
 * comes to life and that bad data stops the load with a message that leads to the mistake. The
 * fixture writes the scene list and one good clip, and each test adds its own scene or damaged
 * files before it loads. Errors are looked up by parts of their text, so the file, object,
 * component, field and problem named there are part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Receiver for the clip's events. Its counters show how often each event arrived.
struct Clockwork : Behaviour {
    int tiks = 0, taks = 0;
    void tik() { ++tiks; }
    void tak() { ++taks; }
};
// Clip events name their method as text, so a method has to be described here before an event can
// reach it.
FIVEDAYS_DESCRIBE(Clockwork, Behaviour) {
    d.method("tik", &Clockwork::tik).method("tak", &Clockwork::tak);
}

// A scratch asset folder with one scene, "Test", and the clips each test writes.
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the folders up front. The sound test copies a file straight into one, and
        // copy_file does not create missing folders.
        for (const char* d : {"prefabs", "animations/Clock", "animations/Bad", "sounds"})
            fs::create_directories(root / d);
        write("scenes/index.json", R"({"scenes": ["Test"]})");
        // The pendulum swings from 10 to -10 degrees about Z in the first second and back in the
        // next. The events lie at the two turning points.
        write("animations/Clock/swing.json", R"({"name": "swing", "length": 2, "wrapMode": "loop",
            "tracks": [{"path": "Pendulum", "rotation": [[0, 0, 0, 10], [1, 0, 0, -10], [2, 0, 0, 10]]}],
            "events": [{"time": 0, "method": "tik"}, {"time": 1, "method": "tak"}]})");
    }
    void write(const std::string& rel, const std::string& text) { assets.write(rel, text); }
    std::string loadError(const std::string& sceneJson) { return assets.loadError(sceneJson); }
    support::ScratchAssets assets{"clips"};
    // Refers into assets and so must stay declared after it, because members are initialised in
    // order of declaration.
    const fs::path& root = assets.root();
};

TEST_F(ClipFiles, a_scene_clip_plays_automatically_animates_its_child_and_calls_its_events) {
    write("scenes/Test.json", R"({"objects": [{"name": "clock", "components": [
        {"type": "Clockwork"},
        {"type": "Animation", "clip": "Clock/swing", "clips": ["Clock/swing"]}],
        "children": [{"name": "Pendulum"}]}]})");
    World world({root, nullptr, 1});
    world.loadSceneNow("Test");
    GameObject* clock = world.find("clock");
    ASSERT_NE(clock, nullptr);
    auto* anim = clock->getComponent<anim::Animation>();
    EXPECT_TRUE(anim->isPlaying("swing"));
    EXPECT_EQ(anim->clipCount(), 1);                 // the default clip listed again is one clip
    for (int i = 0; i < 25; ++i) world.frame(0.2f);  // 5 s: ticks at 0, 2, 4; tocks at 1, 3, 5
    auto* works = clock->getComponent<Clockwork>();
    EXPECT_EQ(works->tiks, 3);
    EXPECT_EQ(works->taks, 3);
    // 5 s into a 2 s loop is clip time 1, where the key says -10 degrees. Euler angles are read
    // back here as 350.
    EXPECT_NEAR(clock->transform().find("Pendulum")->localEulerAngles().z, 350, 1e-2);
}

TEST_F(ClipFiles, bad_clip_data_stops_the_load_naming_file_object_field_and_problem) {
    write("animations/Bad/wrap.json", R"({"length": 1, "wrapMode": "pingpong"})");
    write("animations/Bad/keys.json", R"({"tracks": [{"position": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}]})");
    // Each file has one thing wrong: a wrap mode that is not known, key times going from 0.5 back
    // to 0.2, an event at 0.8 in a clip of length 0.5, and a doubled comma.
    write("animations/Bad/short.json", R"({"length": 0.5, "events": [{"time": 0.8, "method": "tik"}]})");
    write("animations/Bad/syntax.json", R"({"length": 1,,})");
    struct Case {
        std::string clip, expected;
    };
    // The last two cases have no file of their own: one names a clip that does not exist, the
    // other tries to climb out of the animations folder by its name.
    for (const Case& c :
         {Case{"Bad/wrap", "wrapMode"}, Case{"Bad/keys", "key times must increase"}, Case{"Bad/short", "shorter than"},
          Case{"Bad/syntax", "parse error"}, Case{"Nope/none", "unknown animation clip 'Nope/none'"},
          Case{"../scenes/Test", "is not an asset name"}}) {
        std::string error = loadError(R"({"objects": [{"name": "door", "components": [
            {"type": "Animation", "clips": [")" +
                                      c.clip + R"("]}]}]})");
        // The clip is first in the list, hence index 0. This part is the same for all cases, so
        // even a syntax error inside a clip file is traced back to the scene field that asked for
        // it.
        EXPECT_NE(error.find("Test.json: object 'door', component 'Animation', field 'clips[0]'"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(ClipFiles, an_event_no_component_of_the_object_can_take_stops_the_load) {
    // The clock has its Pendulum child but no Clockwork, so the track finds its target and the
    // event does not. The clip stands in the single field this time, so the message says 'clip'
    // without an index.
    std::string error = loadError(R"({"objects": [{"name": "clock", "components": [
        {"type": "Animation", "clip": "Clock/swing"}], "children": [{"name": "Pendulum"}]}]})");
    EXPECT_NE(error.find("field 'clip'"), std::string::npos) << error;
    EXPECT_NE(error.find("event calling 'tik'"), std::string::npos) << error;
}

TEST_F(ClipFiles, sounds_load_by_name_and_a_damaged_one_is_reported_at_its_field) {
    fs::copy_file(fs::path(FIVEDAYS_DEFAULT_ASSETS) / "sounds/clock_tick.wav", root / "sounds/tick.wav");
    // Starts like a WAV file but has no usable content, so a check of the opening letters alone
    // would let it through.
    write("sounds/broken.wav", "RIFF....WAVEfmt nonsense");
    write("scenes/Test.json", R"({"objects": [{"name": "clock", "components": [
        {"type": "AudioSource", "clip": "tick", "volume": 7}]}]})");
    World world({root, nullptr, 1});
    world.loadSceneNow("Test");
    auto* source = world.find("clock")->getComponent<audio::AudioSource>();
    EXPECT_EQ(source->volume, 1.0f);  // scene values are kept within 0..1 too
    EXPECT_NEAR(source->clip->length(), 0.07f, 1e-3);
    // No frame has run yet: the source is already playing once the scene is loaded.
    EXPECT_TRUE(source->isPlaying());
    std::string error = loadError(R"({"objects": [{"name": "clock", "components": [
        {"type": "AudioSource", "clip": "broken"}]}]})");
    EXPECT_NE(error.find("field 'clip': audio clip 'broken'"), std::string::npos) << error;
    EXPECT_NE(error.find("not a readable WAV file"), std::string::npos) << error;
}

}  // namespace
