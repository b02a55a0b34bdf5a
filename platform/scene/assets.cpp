/*
 * Keeps one table of loaders for the whole program and one cache per Assets object. A lookup by
 * type or by kind name ends in getRaw, which answers from the cache or runs the loader and stores
 * its result. Loaders turn names into paths through assetFile, where the name is checked before it
 * touches a path.
 */
#include "platform/scene/assets.hpp"

#include <stdexcept>

namespace platform {

// A static inside the function is built on the first call, so registerLoader also works from
// static initialisers in other source files, whatever order they run in.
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

// Turns the kind table round to find the name for each cached type. A type put in with add but
// never registered has no kind and appears under its C++ type name.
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

bool isAssetName(std::string_view name) {
    // Any ".." is refused, even inside a name such as "a..b".
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Plain ASCII ranges do not depend on the locale. A backslash or a colon fails here, so
        // "C:/x" is no asset name.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == ' ' || c == '/';
        if (!ok) return false;
    }
    return true;
}

// Only name is checked, so text from data belongs in that argument.
std::filesystem::path assetFile(const std::filesystem::path& root, std::string_view folder, std::string_view name,
                                std::string_view extension) {
    if (!isAssetName(name)) {
        constexpr size_t kShown = 60;
        std::string shown(name.substr(0, kShown));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        if (name.size() > kShown) shown += "...";
        throw std::invalid_argument("'" + shown +
                                    "' is not an asset name (letters, digits, spaces, _ - . and / for a subfolder, "
                                    "inside the asset folder)");
    }
    // The extension is appended as text, so a dot in the name survives: "door.v2" with ".png"
    // gives "door.v2.png".
    std::string file(name);
    file += extension;
    // The path operator would drop root if file were absolute; isAssetName has ruled out a leading
    // slash.
    return root / folder / file;
}

std::filesystem::path Assets::fileFor(const std::string& folder, const std::string& name,
                                      const std::string& extension) const {
    return assetFile(root_, folder, name, extension);
}

std::shared_ptr<const void> Assets::getRaw(std::type_index type, const std::string& name) {
    auto key = std::make_pair(type, name);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto loader = loaders().find(type);
    if (loader == loaders().end()) return nullptr;
    // The loader receives this object and may fetch other assets through it, which enter the cache
    // before this one.
    auto asset = loader->second(*this, name);
    // A null result is not stored, so a later request runs the loader again.
    if (asset) cache_[key] = asset;
    return asset;
}

}  // namespace platform
