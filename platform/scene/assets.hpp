#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// Named assets (clips, sounds, meshes, textures) loaded on first use from the asset folder and
// shared afterwards. Each kind registers a loader once; an asset class names its kind in
// `static constexpr const char* kAssetKind`.
class Assets {
public:
    using Loader = std::function<std::shared_ptr<const void>(Assets&, const std::string& name)>;
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // The asset, or null when the kind has no asset of that name. Loaders throw for damaged files.
    template <class T>
    std::shared_ptr<const T> get(const std::string& name) {
        return std::static_pointer_cast<const T>(getRaw(typeid(T), name));
    }
    template <class T>
    void add(const std::string& name, std::shared_ptr<const T> asset) {
        cache_[{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    template <class T>
    static void registerLoader(std::function<std::shared_ptr<const T>(Assets&, const std::string&)> loader) {
        loaders()[typeid(T)] = [loader](Assets& a, const std::string& n) -> std::shared_ptr<const void> {
            return loader(a, n);
        };
        kinds().insert_or_assign(T::kAssetKind, std::type_index(typeid(T)));
    }

    // The same lookup by kind name ("audio clip"), for the asset list check; throws for a kind
    // that has no loader.
    std::shared_ptr<const void> getByKind(const std::string& kind, const std::string& name);
    static bool hasKind(const std::string& kind) { return kinds().count(kind) != 0; }
    // (kind, name) of every asset loaded so far, in name order per kind.
    std::vector<std::pair<std::string, std::string>> loaded() const;

    // The file `folder/name + extension` under the root. Asset names come from scene data, so a
    // name that is empty, absolute, or climbs out with ".." (or uses backslashes) is refused
    // with std::invalid_argument rather than opening something outside the asset folder.
    std::filesystem::path fileFor(const std::string& folder, const std::string& name,
                                  const std::string& extension) const;

private:
    std::shared_ptr<const void> getRaw(std::type_index type, const std::string& name);
    static std::map<std::type_index, Loader>& loaders();
    static std::map<std::string, std::type_index>& kinds();

    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// A field that names an asset; the scene loader resolves it and fails on an unknown name.
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<const T> asset;

    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    const T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const AssetRef& o) const { return asset == o.asset; }
};

}  // namespace platform
