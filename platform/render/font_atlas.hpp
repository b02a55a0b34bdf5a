#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.hpp"

namespace platform::render {

// Glyphs of one TrueType font (DejaVu Sans from fonts-dejavu-core) rasterised once into an atlas
// texture (white, coverage in alpha) with stb_truetype, and text laid out against it. Covers
// Latin-1, which the game's Swedish and English texts need.
class FontAtlas {
public:
    struct Glyph {
        Vec2 min, max;  // pixels, relative to the pen on the baseline, y down
        Vec2 uvMin, uvMax;
    };

    // Throws std::runtime_error when the font file cannot be read or baked.
    explicit FontAtlas(const std::filesystem::path& fontFile, float bakedPixelHeight = 48);
    // The usual place of DejaVu Sans on Debian (or $FIVEDAYS_FONT).
    static std::filesystem::path defaultFont();

    const Texture& texture() const { return *texture_; }
    std::shared_ptr<const Texture> texturePtr() const { return texture_; }

    // Quads of `text` with its first line's top at `origin`, lines `size` pixels high; '\n'
    // starts a new line. Characters outside the atlas show as '?'.
    std::vector<Glyph> layout(std::string_view text, Vec2 origin, float size) const;
    // Width of each line at `size`.
    std::vector<float> lineWidths(std::string_view text, float size) const;
    // The same into `out`, whose storage is reused (for text drawn every frame).
    void layout(std::string_view text, Vec2 origin, float size, std::vector<Glyph>& out) const;
    void lineWidths(std::string_view text, float size, std::vector<float>& out) const;

private:
    struct Baked;
    std::shared_ptr<Baked> baked_;
    std::shared_ptr<const Texture> texture_;
    float bakedHeight_;
};

// Decodes UTF-8 (bad bytes read as '?').
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace platform::render
