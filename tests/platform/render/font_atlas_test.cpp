#include <gtest/gtest.h>

#include "platform/render/font_atlas.hpp"

using namespace platform;
using namespace platform::render;

namespace {

TEST(Utf8, decodes_swedish_letters_and_marks_broken_bytes) {
    EXPECT_EQ(decodeUtf8("Dörr"), (std::vector<char32_t>{U'D', U'ö', U'r', U'r'}));
    EXPECT_EQ(decodeUtf8("\xc3\xa5\xc3\xa4"), (std::vector<char32_t>{U'å', U'ä'}));
    EXPECT_EQ(decodeUtf8("a\xc3"), (std::vector<char32_t>{U'a', U'?'})) << "cut short at the end";
    EXPECT_EQ(decodeUtf8("\xff" "b"), (std::vector<char32_t>{U'?', U'b'}));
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
    auto same = [](const FontAtlas::Glyph& a, const FontAtlas::Glyph& b) { return a.uvMin == b.uvMin && a.uvMax == b.uvMax; };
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

}  // namespace
