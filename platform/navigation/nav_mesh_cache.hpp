#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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
    // The cached tiles, or nothing; `whyNot` (if given) says why a file that is there was refused
    // (empty when there was no file). Every header field is checked against `settings` and sane
    // bounds before a byte of a layer is trusted.
    std::optional<BakedTiles> load(std::uint64_t key, const BakeSettings& settings,
                                   std::string* whyNot = nullptr) const;
    // Writes a temporary file of its own (created exclusively, not through links) and renames it,
    // so a crash never leaves half a file under the real name and several games may share the
    // folder. Throws std::runtime_error when the folder cannot be written.
    void store(std::uint64_t key, const BakedTiles& tiles) const;

private:
    std::optional<BakedTiles> read(std::uint64_t key, const BakeSettings& settings, std::string& why) const;
    std::filesystem::path folder_;
};

}  // namespace platform::nav
