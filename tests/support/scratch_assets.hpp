#pragma once
// A scratch asset folder for tests that load scene files: empty when made, removed afterwards.
#include <filesystem>
#include <string>

namespace support {

class ScratchAssets {
public:
    // The folder is named after `tag`, the process and a running count, so no two are shared.
    explicit ScratchAssets(const std::string& tag);
    ~ScratchAssets();
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Writes a file below the root, making its folders.
    void write(const std::string& relative, const std::string& text) const;
    // Writes `sceneJson` as the scene "Test", loads it, and returns the loader's message ("" if it loads).
    std::string loadError(const std::string& sceneJson) const;

private:
    std::filesystem::path root_;
};

}  // namespace support
