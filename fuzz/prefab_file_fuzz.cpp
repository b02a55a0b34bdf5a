// A prefab file as the loader reads it: the input is the prefab "Fuzzed", which the scene places
// twice, once with an override.
#include "fuzz/scratch_folder.hpp"
#include "platform/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto root = fuzzing::scratchFolder() / "prefab";
    fuzzing::writeFile(root / "scenes" / "index.json", R"({ "scenes": ["Fuzz"] })");
    fuzzing::writeFile(root / "scenes" / "Fuzz.json", R"({ "objects": [
        { "prefab": "Fuzzed", "name": "a" },
        { "prefab": "Fuzzed", "name": "b", "position": [1, 2, 3], "override": { "tag": "x" } } ] })");
    fuzzing::writeFile(root / "prefabs" / "Fuzzed.json", fuzzing::text(data, size));
    platform::World world({root, nullptr, 1});
    try {
        world.loadSceneNow("Fuzz");
        world.frame(1.0f / 60);
    } catch (const std::exception&) {
    }
    return 0;
}
