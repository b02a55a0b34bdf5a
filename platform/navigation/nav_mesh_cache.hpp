#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/navigation/nav_mesh_builder.hpp"

namespace platform::nav {

// Baked tiles on disk, one file per input: `navmesh-<key>.bin` in the cache folder, where the key
// is a hash of the geometry and the settings. A file is used only if its header names the same
// key and settings and its contents pass their checksum; anything else is baked again and the
// file replaced.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $FIVEDAYS_CACHE_DIR, else $XDG_CACHE_HOME/fivedays, else ~/.cache/fivedays; empty if none
    // of them is set (no disk cache).
    static std::filesystem::path defaultFolder();
    static std::uint64_t keyOf(const Geometry& geometry, const BakeSettings& settings);

    std::filesystem::path fileFor(std::uint64_t key) const;
    std::optional<BakedTiles> load(std::uint64_t key, const BakeSettings& settings) const;
    // Writes through a temporary file and a rename, so a crash never leaves half a file under
    // the real name. Throws std::runtime_error when the folder cannot be written.
    void store(std::uint64_t key, const BakedTiles& tiles) const;

private:
    std::filesystem::path folder_;
};

}  // namespace platform::nav
