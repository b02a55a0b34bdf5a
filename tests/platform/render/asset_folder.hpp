#pragma once
// A throw-away asset folder for tests that load scenes, materials and meshes from files.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fixtures {

class AssetFolder {
public:
    AssetFolder() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("fivedays-render-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "scenes");
    }
    ~AssetFolder() { std::filesystem::remove_all(root_); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relative, const std::string& text) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // One scene "Test" holding `objects` (a JSON list).
    void scene(const std::string& objects) const {
        write("scenes/index.json", R"({ "scenes": ["Test"] })");
        write("scenes/Test.json", "{ \"objects\": " + objects + " }");
    }

private:
    std::filesystem::path root_;
};

}  // namespace fixtures
