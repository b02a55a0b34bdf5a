// An animation clip file as the asset loader reads it: the input is the clip "Fuzzed".
#include "fuzz/scratch_folder.hpp"
#include "platform/animation/animation_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto root = fuzzing::scratchFolder() / "clip";
    fuzzing::writeFile(root / "animations" / "Fuzzed.json", fuzzing::text(data, size));
    platform::World world({root, nullptr, 1});
    try {
        world.assets().get<platform::anim::AnimationClip>("Fuzzed");
    } catch (const std::exception&) {
    }
    return 0;
}
