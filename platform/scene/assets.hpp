#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

    // assetFile under this root.
    std::filesystem::path fileFor(const std::string& folder, const std::string& name,
                                  const std::string& extension) const;

private:
    std::shared_ptr<const void> getRaw(std::type_index type, const std::string& name);
    static std::map<std::type_index, Loader>& loaders();
    static std::map<std::string, std::type_index>& kinds();

    std::filesystem::path root_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

// The one way an asset name from data (a scene, include, prefab, clip, sound, mesh, material,
// texture, ...) becomes a file: `root/folder/name + extension`. A name may use letters, digits,
// spaces, '_', '-', '.' and '/' for a subfolder; an empty or absolute name, one with "..", or any
// other character is refused with std::invalid_argument, so data never opens a file outside the
// asset folder.
bool isAssetName(std::string_view name);
std::filesystem::path assetFile(const std::filesystem::path& root, std::string_view folder, std::string_view name,
                                std::string_view extension);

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
