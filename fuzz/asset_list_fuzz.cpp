// The asset list (assets.json) as the checker reads it, then checked against an empty folder.
#include "fuzz/scratch_folder.hpp"
#include "platform/scene/asset_list.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    const auto root = fuzzing::scratchFolder() / "list";
    fuzzing::writeFile(root / "assets.json", fuzzing::text(data, size));
    platform::World world({root, nullptr, 1});
    try {
        platform::AssetList list = platform::AssetList::read(root);
        list.check(world.assets());
        list.unlisted(world.assets());
    } catch (const std::exception&) {
    }
    return 0;
}
