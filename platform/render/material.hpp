#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"

namespace platform {
class Assets;
}

namespace platform::render {

// How a material is drawn. The built-in shaders, found by name as scene data and game code name
// them: "Standard" (lit, opaque; "_Metallic" and "_Glossiness" shape its highlight),
// "Legacy Shaders/Diffuse", "Legacy Shaders/VertexLit", "Unlit/Color", "Unlit/Texture",
// "Legacy Shaders/Transparent/VertexLit" and "Legacy Shaders/Transparent/Diffuse" (lit, blended by
// colour alpha), "Transparent/VertexColor" (blended, vertex colour times material colour; used
// for fades), "Unlit/Transparent", "Particles/Unlit" (additive-free billboard blend),
// "Skybox/Panoramic" (a sky texture around the camera).
struct Shader {
    static constexpr const char* kAssetKind = "shader";
    std::string name;
    bool lit = true;
    bool transparent = false;
    bool vertexColor = false;
    bool sky = false;

    static std::shared_ptr<const Shader> find(std::string_view shaderName);  // null if unknown
    static std::shared_ptr<const Shader> standard();
};

// Counts the changes to what surfaces draw with: a material's main texture or shader, and which
// material a renderer's slot shows (see MaterialSlot). The draw list checks the surfaces it keeps
// only after the count has moved, so every such change must be noted.
std::uint64_t drawnChanges();
void noteDrawnChange();

// A material's main texture, read like the shared pointer it holds; assigning one is a drawn
// change.
class MainTexture {
public:
    MainTexture() = default;
    MainTexture(const MainTexture&) = default;  // a new material: nothing drawn yet
    MainTexture& operator=(const MainTexture& o) { return *this = o.texture_; }
    MainTexture& operator=(std::shared_ptr<const Texture> t) {
        texture_ = std::move(t);
        noteDrawnChange();
        return *this;
    }
    ~MainTexture() = default;

    const Texture* get() const { return texture_.get(); }
    const Texture* operator->() const { return texture_.get(); }
    const Texture& operator*() const { return *texture_; }
    explicit operator bool() const { return texture_ != nullptr; }
    const std::shared_ptr<const Texture>& shared() const { return texture_; }
    bool operator==(const std::shared_ptr<const Texture>& t) const { return texture_ == t; }
    bool operator==(const MainTexture& o) const { return texture_ == o.texture_; }

private:
    std::shared_ptr<const Texture> texture_;
};

// Colour, textures and named properties of a surface. Assets under assets/materials/NAME.json
// (shared by every renderer naming them) or written inline on a renderer; see platform/README.md.
class Material {
public:
    static constexpr const char* kAssetKind = "material";

    Material();
    std::string name;

    const Shader& shader() const { return *shader_; }
    const std::shared_ptr<const Shader>& shaderPtr() const { return shader_; }
    void setShader(std::shared_ptr<const Shader> shader);  // null keeps the current one

    // The main colour is the named colour "_Color".
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    Color getColor(std::string_view property) const;  // white when absent
    void setColor(std::string_view property, const Color& c);
    bool hasColor(std::string_view property) const;
    float getFloat(std::string_view property) const;  // 0 when absent
    void setFloat(std::string_view property, float v);
    bool hasFloat(std::string_view property) const;

    MainTexture mainTexture;
    Vec2 mainTextureOffset{0};
    Vec2 mainTextureScale{1};

    // Drawn in the blended pass, after every opaque surface.
    bool transparent() const { return shader_->transparent; }

    // What the renderer reads for every drawn copy, kept up to date by the setters so that
    // drawing looks nothing up by name: "_Color", "_Metallic", "_Glossiness" (0.5 when absent)
    // and "_WorldScale".
    struct Surface {
        Vec4 color{1};
        float metallic = 0;
        float glossiness = 0.5f;
        float worldScale = 0;
    };
    const Surface& surface() const { return surface_; }

    // Reads the JSON form; throws std::runtime_error naming the property at fault.
    static Material fromJson(const nlohmann::json& j, Assets& assets);

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    Surface surface_;
    void updateSurface(std::string_view property);
};

}  // namespace platform::render
