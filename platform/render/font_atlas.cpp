#include "platform/render/font_atlas.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform::render {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 256 - 32;  // ASCII and Latin-1
constexpr int kAtlasSize = 1024;
// Interface text is drawn smaller than it is baked, so it is read from the atlas's smaller mip
// levels, where one texel blends several of the full-size ones. Every glyph cell is kept apart
// from its neighbours (and the atlas edge) by empty texels, and each quad takes in a little of
// that empty border, so the blurred rim of a letter is drawn whole and no neighbour bleeds in.
constexpr int kCellGap = 16;
constexpr float kQuadRim = 4;
}  // namespace

struct FontAtlas::Baked {
    std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(kCount);
    float ascent = 0;  // baked pixels
    float lineGap = 0;
};

namespace {
// Calls `f(char32_t)` for each character of UTF-8 `s` (bad bytes read as '?'), building nothing.
template <class F>
void forEachCharacter(std::string_view s, F&& f) {
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {
            f(U'?');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cont >> 6) != 2) ok = false;
            c = (c << 6) | (cont & 0x3f);
        }
        f(ok ? c : U'?');
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
}
}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    forEachCharacter(s, [&](char32_t c) { out.push_back(c); });
    return out;
}

std::filesystem::path FontAtlas::defaultFont() {
    if (const char* env = std::getenv("FIVEDAYS_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

FontAtlas::FontAtlas(const std::filesystem::path& fontFile, float bakedPixelHeight)
    : baked_(std::make_shared<Baked>()), bakedHeight_(bakedPixelHeight) {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) throw std::runtime_error(fontFile.string() + ": cannot read the font");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error(fontFile.string() + ": not a TrueType font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    baked_->ascent = static_cast<float>(ascent) * scale;

    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, kCellGap, nullptr))
        throw std::runtime_error("cannot start the glyph atlas");
    // No oversampling: the mip levels already filter the shrunk text, and bigger cells would only
    // push it to coarser levels.
    stbtt_PackSetOversampling(&pack, 1, 1);
    int ok = stbtt_PackFontRange(&pack, data.data(), 0, bakedPixelHeight, kFirst, kCount, baked_->chars.data());
    stbtt_PackEnd(&pack);
    if (!ok) throw std::runtime_error(fontFile.string() + ": glyphs do not fit the atlas");

    auto t = std::make_shared<Texture>();
    t->name = "font";
    t->width = t->height = kAtlasSize;
    t->rgba.resize(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) t->rgba[i * 4 + 3] = alpha[i];
    texture_ = t;
}

std::vector<FontAtlas::Glyph> FontAtlas::layout(std::string_view text, Vec2 origin, float size) const {
    std::vector<Glyph> out;
    layout(text, origin, size, out);
    return out;
}

void FontAtlas::layout(std::string_view text, Vec2 origin, float size, std::vector<Glyph>& out) const {
    out.clear();
    float k = size / bakedHeight_;
    float x = 0, y = baked_->ascent;
    forEachCharacter(text, [&](char32_t c) {
        if (c == U'\n') {
            x = 0;
            y += bakedHeight_;
            return;
        }
        int index = (c >= kFirst && c < kFirst + kCount) ? static_cast<int>(c) - kFirst : '?' - kFirst;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(baked_->chars.data(), kAtlasSize, kAtlasSize, index, &x, &y, &q, 0);
        if (c == U' ') return;
        const Vec2 rim(kQuadRim), uvRim = rim / static_cast<float>(kAtlasSize);
        out.push_back({origin + (Vec2(q.x0, q.y0) - rim) * k, origin + (Vec2(q.x1, q.y1) + rim) * k,
                       Vec2(q.s0, q.t0) - uvRim, Vec2(q.s1, q.t1) + uvRim});
    });
}

std::vector<float> FontAtlas::lineWidths(std::string_view text, float size) const {
    std::vector<float> out;
    lineWidths(text, size, out);
    return out;
}

void FontAtlas::lineWidths(std::string_view text, float size, std::vector<float>& out) const {
    out.assign(1, 0);
    float k = size / bakedHeight_;
    forEachCharacter(text, [&](char32_t c) {
        if (c == U'\n') {
            out.push_back(0);
            return;
        }
        int index = (c >= kFirst && c < kFirst + kCount) ? static_cast<int>(c) - kFirst : '?' - kFirst;
        out.back() += baked_->chars[static_cast<size_t>(index)].xadvance * k;
    });
}

}  // namespace platform::render
