/*
 * Holds the list of assets in assets.json against the files it describes, first for the list the
 * game ships and then for small lists with one mistake each. A list passes through two stages:
 * reading throws when an entry lacks something it must state, and checking returns the problems as
 * texts, empty when there are none. A third question, which assets were used but not listed,
 * depends on what the same Assets object has loaded before. The scratch tests write assets.json
 * afresh and then read it.
 */
#include "platform/scene/asset_list.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

TEST(AssetList, the_shipped_list_names_every_shipped_sound_and_clip_and_each_loads) {
    fs::path root = FIVEDAYS_DEFAULT_ASSETS;
    AssetList list = AssetList::read(root);
    Assets assets(root);
    // Comparing with an empty vector, rather than asking for empty(), makes a failure print the
    // problems themselves.
    EXPECT_EQ(list.check(assets), std::vector<std::string>{});
    EXPECT_TRUE(list.lists("audio clip", "footstep_gravel_2"));
    EXPECT_TRUE(list.lists("animation clip", "Clock/clockPendulum"));
}

class AssetListProblems : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests running side by side in separate processes do not
        // share a folder.
        root = fs::temp_directory_path() /
               ("fivedays-assetlist-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that was cut short may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "sounds");
        // A real sound under a new name, because a listed asset must also load and not just exist.
        fs::copy_file(fs::path(FIVEDAYS_DEFAULT_ASSETS) / "sounds/clock_tick.wav", root / "sounds/tick.wav");
    }
    void TearDown() override { fs::remove_all(root); }
    std::vector<std::string> problemsWith(const std::string& entries) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read below. Naming "sounds" as complete demands an entry for each file in that
        // folder.
        std::ofstream(root / "assets.json") << R"({"complete": ["sounds"], "assets": [)" + entries + "]}";
        Assets assets(root);
        return AssetList::read(root).check(assets);
    }
    static std::string entry(const std::string& kind, const std::string& name, const std::string& file) {
        // Source and licence are filled in for all entries, since a list lacking them would
        // already be refused on reading and never reach the check.
        return R"({"kind": ")" + kind + R"(", "name": ")" + name + R"(", "file": ")" + file +
               R"(", "source": "test", "licence": "own work"})";
    }
    fs::path root;
};

TEST_F(AssetListProblems, each_kind_of_mistake_is_reported) {
    std::string tick = entry("audio clip", "tick", "sounds/tick.wav");
    struct Case {
        std::string entries, expected;
    };
    for (const Case& c : {
             // The good entry alone gives no problem. Later cases keep it beside the bad one;
             // without it, sounds/tick.wav would be reported as unlisted as well and could come
             // first.
             Case{tick, ""},
             Case{"", "'sounds/tick.wav' is not listed"},
             Case{tick + "," + tick, "audio clip 'tick' is listed twice"},
             Case{tick + "," + entry("sound", "x", "sounds/tick.wav"), "sound 'x': no such asset kind"},
             Case{tick + "," + entry("audio clip", "gone", "sounds/gone.wav"), "audio clip 'gone': no file"},
             Case{tick + "," + entry("audio clip", "gone", "../../etc/passwd"),
                  "audio clip 'gone': '../../etc/passwd' is not an asset name"},
             Case{tick + "," + entry("audio clip", "tock", "sounds/tick.wav"), "audio clip 'tock': not found"},
         }) {
        auto problems = problemsWith(c.entries);
        if (c.expected.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            continue;
        }
        // Guards the front() below, which must not be called on an empty vector.
        ASSERT_FALSE(problems.empty()) << c.expected;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
}

TEST_F(AssetListProblems, a_complete_folder_outside_the_asset_folder_is_refused_not_walked) {
    // The third path begins inside the folder and climbs out only further on, so looking at its
    // start would not be enough.
    for (const char* folder : {"/", "../..", "sounds/../../.."}) {
        std::ofstream(root / "assets.json") << R"({"complete": [")" + std::string(folder) + R"("], "assets": []})";
        Assets assets(root);
        auto problems = AssetList::read(root).check(assets);
        // Exactly one problem shows that the folder was not searched: a search would report the
        // unlisted files found there too.
        ASSERT_EQ(problems.size(), 1u) << folder;
        EXPECT_NE(problems[0].find("\"complete\": '" + std::string(folder) + "' is not an asset name"),
                  std::string::npos)
            << problems[0];
    }
}

TEST_F(AssetListProblems, an_entry_without_a_source_or_licence_is_refused_when_read) {
    std::ofstream(root / "assets.json") << R"({"assets": [{"kind": "audio clip", "name": "tick", "source": "x"}]})";
    try {
        AssetList::read(root);
        FAIL() << "read a list with no licence";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("has no \"licence\""), std::string::npos) << e.what();
    }
}

TEST_F(AssetListProblems, assets_a_scene_uses_must_be_listed) {
    std::ofstream(root / "assets.json") << R"({"assets": []})";
    Assets assets(root);
    // Loading the sound is what marks it as used, so the same Assets object has to be passed to
    // unlisted below.
    ASSERT_NE(assets.getByKind("audio clip", "tick"), nullptr);
    auto unlisted = AssetList::read(root).unlisted(assets);
    ASSERT_EQ(unlisted.size(), 1u);
    EXPECT_NE(unlisted[0].find("audio clip 'tick' is used but not listed"), std::string::npos) << unlisted[0];
}

}  // namespace
