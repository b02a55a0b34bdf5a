/*
 * Supplies the table of built-in shaders, stores a material's named colours and floats, and builds
 * materials from JSON. The setters write to the maps and then copy the few values that drawing
 * needs into the surface struct, so both stay in step. fromJson goes through those same setters,
 * and the asset loaders registered at the end call it for files under "materials". A shared atomic
 * counter records changes of shader or main texture.
 */
#include "platform/render/material.hpp"

#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/scene/assets.hpp"
#include "platform/scene/data_file.hpp"

namespace platform::render {

namespace {

std::shared_ptr<const Shader> makeShader(std::string name, bool lit, bool transparent, bool vertexColor = false,
                                         bool sky = false) {
    return std::make_shared<const Shader>(Shader{std::move(name), lit, transparent, vertexColor, sky});
}

const std::vector<std::shared_ptr<const Shader>>& builtInShaders() {
    // Built on first use, so it is ready even when called while other globals are still being
    // initialised. Lookups hand out these same shared objects, which is why setShader can compare
    // pointers. The first entry must stay "Standard", since standard() returns the front.
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        makeShader("Standard", true, false),
        makeShader("Legacy Shaders/Diffuse", true, false),
        makeShader("Legacy Shaders/VertexLit", true, false),
        makeShader("Unlit/Color", false, false),
        makeShader("Unlit/Texture", false, false),
        makeShader("Legacy Shaders/Transparent/VertexLit", true, true),
        makeShader("Legacy Shaders/Transparent/Diffuse", true, true),
        makeShader("Transparent/VertexColor", false, true, true),
        makeShader("Unlit/Transparent", false, true),
        makeShader("Particles/Unlit", false, true, true),
        makeShader("Skybox/Panoramic", false, false, false, true),
    };
    return shaders;
}

// `what` names the property in the error. Three numbers give an alpha of 1, so [1, 0, 0] is opaque
// red. An element that is not a number throws the JSON library's own exception, which fromJson
// converts.
Color readColor(const nlohmann::json& j, const std::string& what) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        throw std::runtime_error(what + ": expected [r, g, b] or [r, g, b, a]");
    Color c;
    c.r = j[0].get<float>();
    c.g = j[1].get<float>();
    c.b = j[2].get<float>();
    c.a = j.size() == 4 ? j[3].get<float>() : 1.0f;
    return c;
}

Vec2 readVec2(const nlohmann::json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) throw std::runtime_error(what + ": expected [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

namespace {
std::atomic<std::uint64_t> changesToWhatIsDrawn{1};
}  // namespace

std::uint64_t drawnChanges() {
    // Relaxed order makes the count itself atomic and nothing more: seeing a new value does not
    // guarantee that another thread also sees the shader or texture written before it.
    return changesToWhatIsDrawn.load(std::memory_order_relaxed);
}

void noteDrawnChange() {
    changesToWhatIsDrawn.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<const Shader> Shader::find(std::string_view shaderName) {
    for (const auto& s : builtInShaders())
        if (s->name == shaderName) return s;
    return nullptr;
}

std::shared_ptr<const Shader> Shader::standard() {
    return builtInShaders().front();
}

Material::Material() : shader_(Shader::standard()) {}

void Material::setShader(std::shared_ptr<const Shader> shader) {
    // Setting the same shader again is not counted, so it does not make the draw list recheck its
    // surfaces.
    if (!shader || shader == shader_) return;
    shader_ = std::move(shader);
    noteDrawnChange();
}

Color Material::getColor(std::string_view property) const {
    // The map's std::less<> comparison accepts a string_view directly. A std::string is built only
    // when a setter inserts a new name.
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::setColor(std::string_view property, const Color& c) {
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), c);
    else
        it->second = c;
    updateSurface(property);
}

// Both setters end here. Names other than these four live only in the maps, so a further value
// read through surface() needs its own branch, or it would keep its default while the map changes.
void Material::updateSurface(std::string_view property) {
    if (property == "_Color") {
        Color c = getColor("_Color");
        surface_.color = {c.r, c.g, c.b, c.a};
    } else if (property == "_Metallic") {
        surface_.metallic = getFloat(property);
    } else if (property == "_Glossiness") {
        surface_.glossiness = getFloat(property);
    } else if (property == "_WorldScale") {
        surface_.worldScale = getFloat(property);
    }
}

bool Material::hasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

float Material::getFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), v);
    else
        it->second = v;
    updateSurface(property);
}

bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

Material Material::fromJson(const nlohmann::json& j, Assets& assets) {
    if (!j.is_object()) throw std::runtime_error("a material is an object of properties");
    Material m;
    // Written into the map as well as the surface. Without it getFloat would report 0 for a
    // material that is drawn with 0.5. A "floats" entry in the JSON still replaces it.
    m.setFloat("_Glossiness", 0.5f);
    try {
        for (auto& [key, value] : j.items()) {
            if (key == "name") {
                m.name = value.get<std::string>();
            } else if (key == "shader") {
                auto s = Shader::find(value.get<std::string>());
                // setShader would silently keep the current shader on null, so an unknown name has
                // to be caught here.
                if (!s) throw std::runtime_error("unknown shader '" + value.get<std::string>() + "'");
                m.setShader(s);
            } else if (key == "color") {
                m.setColor(readColor(value, key));
            } else if (key == "mainTexture") {
                auto name = value.get<std::string>();
                auto t = assets.get<Texture>(name);
                if (!t) throw std::runtime_error("unknown texture '" + name + "'");
                m.mainTexture = t;
            } else if (key == "mainTextureOffset") {
                m.mainTextureOffset = readVec2(value, key);
            } else if (key == "mainTextureScale") {
                m.mainTextureScale = readVec2(value, key);
            } else if (key == "colors") {
                // Keys are visited in sorted order, so "color" comes before "colors", and a
                // "_Color" given in here wins over the short form.
                for (auto& [prop, c] : value.items()) m.setColor(prop, readColor(c, "colors." + prop));
            } else if (key == "floats") {
                for (auto& [prop, f] : value.items()) {
                    if (!f.is_number()) throw std::runtime_error("floats." + prop + ": expected a number");
                    m.setFloat(prop, f.get<float>());
                }
            } else {
                throw std::runtime_error("unknown material property '" + key + "'");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they are
        // rethrown as the type the header promises. The runtime errors thrown above pass this
        // handler untouched.
        throw std::runtime_error(e.what());
    }
    return m;
}

namespace {
// The variable exists so that its initialiser runs at program start and registers both loaders.
const bool registered = [] {
    Assets::registerLoader<Shader>([](Assets&, const std::string& name) { return Shader::find(name); });
    Assets::registerLoader<Material>([](Assets& assets, const std::string& name) -> std::shared_ptr<const Material> {
        auto file = assets.fileFor("materials", name, ".json");
        // A missing file gives null, while a file that exists but cannot be used throws.
        if (!std::filesystem::exists(file)) return nullptr;
        nlohmann::json j = readDataFile(file);
        try {
            auto m = std::make_shared<Material>(Material::fromJson(j, assets));
            // A file without a "name" takes its asset name.
            if (m->name.empty()) m->name = name;
            return m;
        } catch (const std::exception& e) {
            // fromJson knows only the property at fault, so the file's path is put in front here.
            throw std::runtime_error(file.string() + ": " + e.what());
        }
    });
    return true;
}();
}  // namespace

}  // namespace platform::render
