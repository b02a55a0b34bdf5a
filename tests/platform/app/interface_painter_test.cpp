/*
 * Checks when screenCover reports that an interface item hides the whole scene, and which item it
 * names. A table of single quads covers full-screen, oversized, translucent, short and partly
 * filled ones, and a longer list then checks the index that comes back.
 */
#include "platform/app/interface_painter.hpp"

#include <gtest/gtest.h>

#include "platform/render/texture.hpp"

using namespace platform;
using namespace platform::render;
using namespace platform::app;

namespace {

TEST(InterfacePainter, only_an_opaque_graphic_over_the_whole_screen_hides_the_scene) {
    const int w = 640, h = 360;
    auto solid = Texture::solid({0.2f, 0.2f, 0.2f, 1}, "solid");
    // The quad that uses this has an opaque tint, so the texture's own alpha of 0.5 is what must
    // rule it out.
    auto seeThrough = Texture::solid({0.2f, 0.2f, 0.2f, 0.5f}, "glass");
    const Color black{0, 0, 0, 1};
    const struct {
        const char* what;
        ScreenQuad quad;
        bool covers;
    } cases[] = {
        {"a black fade at full strength", {{0, 0}, {w, h}, black}, true},
        {"larger than the screen", {{-10, -10}, {w + 10, h + 10}, black}, true},
        {"an opaque picture", {{0, 0}, {w, h}, {1, 1, 1, 1}, solid.get()}, true},
        {"a fade on its way", {{0, 0}, {w, h}, {0, 0, 0, 0.99f}}, false},
        {"a picture with see-through pixels", {{0, 0}, {w, h}, {1, 1, 1, 1}, seeThrough.get()}, false},
        {"one pixel short", {{0, 1}, {w, h}, black}, false},
        {"a radial fill under way", {{0, 0}, {w, h}, black, nullptr, {0, 0}, {1, 1}, 0.5f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(screenCover({c.quad}, w, h).has_value(), c.covers) << c.what;

    // The last cover counts; what comes after it is still drawn, and text never covers.
    std::vector<ScreenItem> items{ScreenQuad{{0, 0}, {w, h}, black}, ScreenQuad{{10, 10}, {20, 20}, black},
                                  ScreenQuad{{0, 0}, {w, h}, black}, ScreenText{"DAY 1", {0, 0}, {w, h}}};
    // Items 0 and 2 both cover the screen and item 1 spans only 10 to 20, so the answer is index
    // 2.
    EXPECT_EQ(screenCover(items, w, h), 2u);
}

}  // namespace
