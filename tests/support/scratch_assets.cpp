/*
 * Gives a test its own folder under the system temp directory, writes files into it on request,
 * and turns a refused scene load into its message.
 */
#include "tests/support/scratch_assets.hpp"

#include <unistd.h>

#include <fstream>

#include "platform/scene/field_codec.hpp"
#include "platform/scene/world.hpp"

namespace support {

ScratchAssets::ScratchAssets(const std::string& tag) {
    static int made = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("fivedays-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    // Process ids get reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
}

ScratchAssets::~ScratchAssets() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ScratchAssets::write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string ScratchAssets::loadError(const std::string& sceneJson) const {
    write("scenes/Test.json", sceneJson);
    platform::World world({root_, nullptr, 1});
    try {
        world.loadSceneNow("Test");
    } catch (const platform::SceneError& e) {
        // Only a SceneError becomes text; other exceptions reach the test.
        return e.what();
    }
    return "";
}

}  // namespace support
