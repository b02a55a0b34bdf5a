#pragma once
// assets/assets.json: every asset the game ships, where it came from and under what licence.
//
//   { "complete": ["sounds", "animations"],
//     "assets": [ { "kind": "audio clip", "name": "door_creak", "file": "sounds/door_creak.wav",
//                   "source": "tools/make_sounds.py", "licence": "own work (this project)" },
//                 { "kind": "shader", "name": "Standard", "source": "built in", "licence": "own work (this project)" }
//                 ] }
//
// `fivedays --check-scene` checks the list with the scene: each entry names a known kind, its file
// exists and it loads; every file in a "complete" folder is listed; and every asset the scene
// loaded is listed. Built-in and generated assets are listed without a "file".
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class Assets;

class AssetList {
public:
    struct Entry {
        std::string kind;
        std::string name;
        std::string file;  // relative to the asset folder; empty for built-in or generated assets
        std::string source;
        std::string licence;
    };

    // Reads `<root>/assets.json`; throws std::runtime_error naming the problem.
    static AssetList read(const std::filesystem::path& root);

    const std::vector<Entry>& entries() const { return entries_; }
    bool lists(const std::string& kind, const std::string& name) const;

    // Problems with the list itself (empty when all is well); loads every entry through `assets`.
    std::vector<std::string> check(Assets& assets) const;
    // Assets loaded so far (by a scene) that the list does not name.
    std::vector<std::string> unlisted(const Assets& assets) const;

private:
    std::filesystem::path root_;
    std::filesystem::path file_;
    std::vector<std::string> complete_;
    std::vector<Entry> entries_;
};

}  // namespace platform
