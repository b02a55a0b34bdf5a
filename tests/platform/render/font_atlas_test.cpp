#include "platform/render/font_atlas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;
using namespace platform::render;

namespace {

TEST(Utf8, decodes_swedish_letters_and_marks_broken_bytes) {
    EXPECT_EQ(decodeUtf8("Dörr"), (std::vector<char32_t>{U'D', U'ö', U'r', U'r'}));
    EXPECT_EQ(decodeUtf8("\xc3\xa5\xc3\xa4"), (std::vector<char32_t>{U'å', U'ä'}));
    EXPECT_EQ(decodeUtf8("a\xc3"), (std::vector<char32_t>{U'a', U'?'})) << "cut short at the end";
    EXPECT_EQ(decodeUtf8("\xff"
                         "b"),
              (std::vector<char32_t>{U'?', U'b'}));
    EXPECT_EQ(decodeUtf8("\xc3(x"), (std::vector<char32_t>{U'?', U'(', U'x'})) << "a bad continuation byte";
}

class Font : public ::testing::Test {
protected:
    FontAtlas atlas{FontAtlas::defaultFont()};
};

TEST_F(Font, text_is_laid_out_in_lines_at_the_size_asked) {
    auto widths = atlas.lineWidths("Day 1\nDay 2 of 5", 24);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_GT(widths[1], widths[0]);
    // Twice the size, twice the width.
    EXPECT_NEAR(atlas.lineWidths("Day 1", 48)[0], 2 * widths[0], 0.5f);
    auto glyphs = atlas.layout("Ab\nC", {100, 50}, 24);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NEAR(glyphs[0].min.x, 100, 2);
    EXPECT_GT(glyphs[2].min.y, glyphs[0].max.y - 2) << "the second line starts below the first";
    EXPECT_LT(glyphs[0].max.y, 50 + 24 + 1) << "a line stays within its height";
}

TEST_F(Font, latin_letters_have_their_own_glyphs_and_others_show_a_question_mark) {
    auto glyph = [&](const char* s) { return atlas.layout(s, {0, 0}, 32).at(0); };
    auto same = [](const FontAtlas::Glyph& a, const FontAtlas::Glyph& b) {
        return a.uvMin == b.uvMin && a.uvMax == b.uvMax;
    };
    EXPECT_FALSE(same(glyph("å"), glyph("?")));
    EXPECT_FALSE(same(glyph("ö"), glyph("o")));
    EXPECT_TRUE(same(glyph("\xe2\x82\xac"), glyph("?"))) << "the euro sign is outside the atlas";
    // The atlas holds coverage in alpha on white.
    const Texture& t = atlas.texture();
    bool anyInk = false;
    for (size_t i = 3; i < t.rgba.size(); i += 4) anyInk |= t.rgba[i] > 200;
    EXPECT_TRUE(anyInk);
    EXPECT_EQ(t.rgba[0], 255);
}

// Interface text is drawn at a half or a third of the baked size, from the atlas's smaller mip
// levels, where a texel blends the four or sixteen under it. A neighbour's ink that near a quad
// would show as a thin line beside the letter, and ink on the quad's own edge would be cut off.
TEST_F(Font, every_glyph_quad_has_a_transparent_rim_and_no_ink_of_another_glyph_near_it) {
    const Texture& t = atlas.texture();
    auto alphaAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= t.width || y >= t.height) return 0;  // outside the atlas: the edge is kept clear
        return static_cast<int>(
            t.rgba[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4 + 3]);
    };
    constexpr int kRim = 3, kGuard = 12;  // texels inside and outside the quad's edge: reach of a third-size mip level
    for (char32_t c = 33; c < 256; ++c) {
        if (c >= 127 && c < 161) continue;  // control characters show as '?'
        std::string utf8 = c < 128
                               ? std::string(1, static_cast<char>(c))
                               : std::string{static_cast<char>(0xc0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3f))};
        auto glyphs = atlas.layout(utf8, {0, 0}, 24);
        ASSERT_EQ(glyphs.size(), 1u);
        const auto& g = glyphs[0];
        int x0 = static_cast<int>(std::lround(g.uvMin.x * static_cast<float>(t.width)));
        int y0 = static_cast<int>(std::lround(g.uvMin.y * static_cast<float>(t.height)));
        int x1 = static_cast<int>(std::lround(g.uvMax.x * static_cast<float>(t.width)));
        int y1 = static_cast<int>(std::lround(g.uvMax.y * static_cast<float>(t.height)));
        int inked = 0;
        for (int y = y0 - kGuard; y < y1 + kGuard; ++y)
            for (int x = x0 - kGuard; x < x1 + kGuard; ++x) {
                bool core = x >= x0 + kRim && x < x1 - kRim && y >= y0 + kRim && y < y1 - kRim;
                if (!core) inked += alphaAt(x, y) > 0;
            }
        EXPECT_EQ(inked, 0) << "character " << static_cast<unsigned>(c);
    }
}

}  // namespace
