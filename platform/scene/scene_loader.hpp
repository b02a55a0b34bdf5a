#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/field_codec.hpp"

namespace platform {

class World;

// Builds scenes from assets/scenes/<Name>.json, with prefabs from assets/prefabs/<Name>.json and
// the build order from assets/scenes/index.json. Every file, component type, field, type and
// reference is checked; the first problem stops the load with a SceneError that names the file,
// the object path and the field. The format is described in platform/README.md.
class SceneLoader {
public:
    explicit SceneLoader(std::filesystem::path assetRoot);

    // Builds the scene's objects (not woken) and returns its roots in scene order.
    std::vector<GameObject*> build(World& world, const std::string& sceneName);
    int buildIndex(const std::string& sceneName) const;
    std::vector<std::string> sceneNames() const;

private:
    struct Pending {
        std::string path;
        GameObject* base;
        LoadContext ctx;
        std::function<void(GameObject&)> assign;
        const Component* owner = nullptr;  // the component and field whose value holds the reference
        std::string field;
    };

    const nlohmann::json& readFile(const std::filesystem::path& file);
    std::filesystem::path assetPath(const char* folder, const std::string& name, const char* extension,
                                    const LoadContext& ctx) const;
    void checkBuiltComponents();
    void buildRoots(World& world, const nlohmann::json& objects, const std::string& file);
    // `place` names the object by its position in the file until it has a name; `depth` counts
    // children and prefab instances from the scene root.
    GameObject& buildObject(World& world, const nlohmann::json& j, Transform* parent, const std::string& file,
                            const std::string& place, int depth);
    static void checkName(const nlohmann::json& name, LoadContext ctx);
    void applyObjectKeys(GameObject& obj, const nlohmann::json& j, const std::string& file, bool isInstance);
    void addComponents(GameObject& obj, const nlohmann::json& list, const std::string& file);
    void readFields(Component& c, const struct ComponentType& type, const nlohmann::json& j, LoadContext ctx);
    void applyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& file);
    GameObject* resolve(World& world, const Pending& p);
    GameObject& prefabTemplate(World& world, const std::string& name, const LoadContext& ctx);
    LoadContext contextFor(GameObject& obj, const std::string& file);

    std::filesystem::path root_;
    std::map<std::filesystem::path, nlohmann::json> files_;
    std::vector<Pending> pending_;
    std::set<std::pair<const Component*, std::string>> fieldsRead_;
    std::vector<std::pair<Component*, std::string>> built_;  // each component with its file
    std::map<std::string, GameObject*> templates_;
    std::vector<std::string> prefabStack_;
    std::vector<GameObject*> sceneRoots_;
};

}  // namespace platform
