#include "platform/scene/assets.hpp"

namespace platform {

std::map<std::type_index, Assets::Loader>& Assets::loaders() {
    static std::map<std::type_index, Loader> map;
    return map;
}

std::shared_ptr<const void> Assets::getRaw(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders().find(type);
    if (loader == loaders().end()) return nullptr;
    auto asset = loader->second(*this, name);
    if (asset) cache_[key] = asset;
    return asset;
}

}  // namespace platform
