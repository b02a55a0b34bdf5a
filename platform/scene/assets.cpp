#include "platform/scene/assets.hpp"

#include <stdexcept>

namespace platform {

std::map<std::type_index, Assets::Loader>& Assets::loaders() {
    static std::map<std::type_index, Loader> map;
    return map;
}

std::map<std::string, std::type_index>& Assets::kinds() {
    static std::map<std::string, std::type_index> map;
    return map;
}

std::shared_ptr<const void> Assets::getByKind(const std::string& kind, const std::string& name) {
    auto it = kinds().find(kind);
    if (it == kinds().end()) throw std::invalid_argument("no loader for asset kind '" + kind + "'");
    return getRaw(it->second, name);
}

std::vector<std::pair<std::string, std::string>> Assets::loaded() const {
    std::map<std::type_index, std::string> kindOf;
    for (const auto& [kind, type] : kinds()) kindOf.emplace(type, kind);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, asset] : cache_) {
        auto k = kindOf.find(key.first);
        out.emplace_back(k == kindOf.end() ? std::string(key.first.name()) : k->second, key.second);
    }
    return out;
}

std::filesystem::path Assets::fileFor(const std::string& folder, const std::string& name,
                                      const std::string& extension) const {
    std::filesystem::path relative(name);
    bool climbs = false;
    for (const auto& part : relative) climbs = climbs || part == "..";
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || climbs ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        throw std::invalid_argument("'" + name + "' is not a valid asset name");
    return root_ / folder / (name + extension);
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
