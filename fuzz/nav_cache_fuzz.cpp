// A nav-mesh cache file as the cache reads it. The input is a whole file; the target mends its
// payload size and checksum (and passes the key and settings the file names), so that mutations
// reach the payload reader instead of stopping at the checksum.
#include <boost/crc.hpp>
#include <cstring>

#include "fuzz/scratch_folder.hpp"
#include "platform/navigation/nav_mesh_cache.hpp"

namespace {
// Magic (8), version (4), key (8), seven settings of 4 bytes, payload size (8), checksum (8).
constexpr size_t kKeyAt = 12, kSettingsAt = 20, kSizeAt = 48, kChecksumAt = 56, kHeader = 64;
using Crc64 = boost::crc_optimal<64, 0x42F0E1EBA9EA3693ull, ~0ull, ~0ull, true, true>;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string bytes(fuzzing::text(data, size));
    std::uint64_t key = 0;
    platform::nav::BakeSettings settings;
    if (bytes.size() >= kHeader) {
        std::memcpy(&key, bytes.data() + kKeyAt, sizeof key);
        float* fields[] = {&settings.agentRadius, &settings.agentHeight, &settings.maxClimb,
                           &settings.maxSlope,    &settings.cellSize,    &settings.cellHeight};
        for (size_t i = 0; i < std::size(fields); ++i) std::memcpy(fields[i], bytes.data() + kSettingsAt + 4 * i, 4);
        std::memcpy(&settings.tileSize, bytes.data() + kSettingsAt + 24, 4);
        const std::uint64_t payload = bytes.size() - kHeader;
        Crc64 crc;
        crc.process_bytes(bytes.data() + kHeader, payload);
        const std::uint64_t checksum = crc.checksum();
        std::memcpy(bytes.data() + kSizeAt, &payload, sizeof payload);
        std::memcpy(bytes.data() + kChecksumAt, &checksum, sizeof checksum);
    }
    platform::nav::NavMeshCache cache(fuzzing::scratchFolder() / "navcache");
    fuzzing::writeFile(cache.fileFor(key), bytes);
    try {
        cache.load(key, settings);
    } catch (const std::exception&) {
    }
    return 0;
}
