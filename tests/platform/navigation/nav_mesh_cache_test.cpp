/*
 * Tests the on-disk nav mesh cache with files that are altered, replaced by links or written by
 * several threads at once. The fixture bakes one fixed floor in a new world per call and reports
 * whether the mesh came from disk, and by that flag the tests tell a used file from a refused one.
 * The key comes from the same geometry and settings throughout, so within a test everything turns
 * on one file in its temporary folder.
 */
#include "platform/navigation/nav_mesh_cache.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/crc.hpp>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "nav_fixture.hpp"
#include "platform/navigation/navigation_system.hpp"

using namespace platform;
using namespace platform::nav;

namespace {

Geometry squareFloor() {
    fixtures::GeometryBuilder b;
    b.floor(-5, -5, 5, 5);
    return b.geometry;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's layout: magic 8, version 4, key 8, settings 28, payload size 8, checksum 8, payload
// (origin 12, tiles x 4, tiles z 4, layer count 4, layers).
constexpr size_t kPayload = 8 + 4 + 8 + 28 + 8 + 8;
// Works out to 64 - 8 = 56. The payload size sits in the 8 bytes before it, at 48, so a change to
// the header's fields moves these offsets too.
constexpr size_t kChecksum = kPayload - 8;

// Rewrites the payload with `change` and signs it again, as a careful forger would.
void forge(const std::filesystem::path& file, const std::function<void(std::string& payload)>& change) {
    std::string bytes = bytesOf(file);
    std::string payload = bytes.substr(kPayload);
    change(payload);
    // The parameters have to match the loader's checksum, otherwise the file could be refused for
    // its checksum instead of for the value under test.
    boost::crc_optimal<64, 0x42F0E1EBA9EA3693ull, ~0ull, ~0ull, true, true> crc;
    crc.process_bytes(payload.data(), payload.size());
    std::uint64_t size = payload.size(), sum = crc.checksum();
    bytes.resize(kPayload);
    std::memcpy(bytes.data() + kChecksum - 8, &size, 8);
    std::memcpy(bytes.data() + kChecksum, &sum, 8);
    bytes += payload;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// T is named at the call because its size decides how many bytes change; memcpy also copes with
// offsets that are not aligned for T.
template <class T>
void poke(std::string& payload, size_t at, T value) {
    std::memcpy(payload.data() + at, &value, sizeof value);
}

class NavCacheFile : public ::testing::Test {
protected:
    // A new world holds no mesh from an earlier bake, so true means that the file was loaded.
    bool bakeFromCache() {
        World world;
        auto& nav = world.system<NavigationSystem>();
        nav.setCacheFolder(folder.path());
        return nav.bake(floor, settings).fromCache;
    }
    std::uint64_t key() const { return NavMeshCache::keyOf(floor, settings); }
    std::filesystem::path file() const { return NavMeshCache(folder.path()).fileFor(key()); }

    const Geometry floor = squareFloor();
    const BakeSettings settings{};
    fixtures::TemporaryFolder folder;
};

TEST_F(NavCacheFile, a_signed_header_out_of_range_is_refused_with_its_reason_and_baked_again) {
    const float nan = std::nanf(""), huge = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<std::function<void(std::string&)>, const char*>> cases = {
        {[](std::string& p) {
             // Cuts the payload to its 24 header bytes, with the count in the last four, so no
             // leftover layer bytes can be the reason given.
             p.resize(24);
             poke<std::uint32_t>(p, 20, 0);
         },
         "layer count out of range"},
        {[](std::string& p) { poke<std::uint32_t>(p, 20, 1u << 20); }, "layer count out of range"},
        {[](std::string& p) { poke<std::int32_t>(p, 12, 1 << 30); }, "tile count out of range"},
        {[](std::string& p) { poke<std::int32_t>(p, 16, 0); }, "tile count out of range"},
        {[&](std::string& p) { poke<float>(p, 0, nan); }, "grid origin out of range"},
        {[&](std::string& p) { poke<float>(p, 8, huge); }, "grid origin out of range"},
        {[](std::string& p) { p += "tail"; }, "bytes after the last layer"},
    };
    for (const auto& [change, reason] : cases) {
        SCOPED_TRACE(reason);
        // In the first round this writes the file, in later rounds it finds the one rewritten at
        // the end of the round before, so the result is not checked.
        bakeFromCache();
        ASSERT_TRUE(bakeFromCache()) << "a good file is used";
        forge(file(), change);
        std::string why;
        EXPECT_FALSE(NavMeshCache(folder.path()).load(key(), settings, &why));
        EXPECT_EQ(why, reason);
        EXPECT_FALSE(bakeFromCache());
    }
}

TEST_F(NavCacheFile, a_planted_link_is_never_written_through) {
    const auto victim = folder.path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    // Both the final name and the same name with .tmp added lead to the victim, so opening either
    // for writing would overwrite its text.
    std::filesystem::create_symlink(victim, file().string() + ".tmp");
    std::filesystem::create_symlink(victim, file());
    EXPECT_FALSE(bakeFromCache());
    EXPECT_EQ(bytesOf(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(file())) << "the link itself is replaced by the new file";
    EXPECT_TRUE(bakeFromCache());
}

TEST_F(NavCacheFile, games_sharing_a_cache_folder_each_store_whole_files) {
    ASSERT_FALSE(bakeFromCache());
    const auto tiles = NavMeshCache(folder.path()).load(key(), settings);
    ASSERT_TRUE(tiles);
    std::vector<std::thread> games;
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i)
        games.emplace_back([&] {
            // An exception that left the thread function would end the whole program through
            // std::terminate, so failures are counted instead.
            try {
                for (int round = 0; round < 5; ++round) NavMeshCache(folder.path()).store(key(), *tiles);
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (auto& g : games) g.join();
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(bakeFromCache());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path(), file()) << "no temporary file is left behind";
}

}  // namespace
