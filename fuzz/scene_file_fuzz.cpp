// A scene file as the loader reads it: the input is the scene "Fuzz".
#include "fuzz/scratch_folder.hpp"
#include "platform/scene/scene_loader.hpp"
#include "platform/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto root = fuzzing::scratchFolder() / "scene";
    fuzzing::writeFile(root / "scenes" / "index.json", R"({ "scenes": ["Fuzz"] })");
    fuzzing::writeFile(root / "scenes" / "Fuzz.json", fuzzing::text(data, size));
    platform::World world({root, nullptr, 1});
    try {
        world.loadSceneNow("Fuzz");
        world.frame(1.0f / 60);
    } catch (const std::exception&) {
    }
    return 0;
}
