#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/render/camera.hpp"
#include "platform/render/texture.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"

using namespace platform;
using namespace platform::render;

namespace {

// Runs the game offscreen on a test scene and reads back the picture it wrote. Leak checks are
// off for that process alone: Mesa's drivers keep allocations until exit.
class Screenshot : public ::testing::Test {
protected:
    // `more` is added to the command line (the game's own assets, a data folder, a frame time).
    std::filesystem::path shoot(const std::string& scene, int width, int height, int frames,
                                const std::string& more = "--assets '" + std::string(FIVEDAYS_TEST_DATA) + "/render'") {
        auto file = std::filesystem::temp_directory_path() /
                    ("fivedays-shot-" + std::to_string(std::random_device{}()) + ".png");
        files.push_back(file);
        std::string command = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" + std::string(FIVEDAYS_BINARY) +
                              "' " + more + " --scene " + scene + " --screenshot '" + file.string() + "' --frames " +
                              std::to_string(frames) + " --size " + std::to_string(width) + "x" +
                              std::to_string(height) + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return file;
    }
    ~Screenshot() override {
        for (const auto& f : files) std::filesystem::remove_all(f);
    }
    std::vector<std::filesystem::path> files;
};

bool isRed(const Color& c) {
    return c.r > 0.35f && c.g < 0.2f && c.b < 0.2f;
}

TEST_F(Screenshot, the_red_box_is_drawn_where_the_camera_sees_it) {
    const int width = 320, height = 180;
    auto picture = Texture::load(shoot("BoxRoom", width, height, 2), "shot");
    ASSERT_EQ(picture->width, width);
    ASSERT_EQ(picture->height, height);
    Vec2 sum{0};
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isRed(picture->pixel(x, y))) {
                sum += Vec2(static_cast<float>(x), static_cast<float>(y));
                ++count;
            }
    ASSERT_GT(count, 200) << "the box should cover a good patch of the picture";
    Vec2 centroid = sum / static_cast<float>(count);

    // Where the same camera, loaded headless, projects the box's centre.
    World world({std::string(FIVEDAYS_TEST_DATA) + "/render", nullptr, 1});
    world.loadSceneNow("BoxRoom");
    auto* camera = world.find("Main Camera")->getComponent<Camera>();
    Vec3 expected =
        camera->worldToViewportPoint(world.find("RedBox")->transform().position(), static_cast<float>(width) / height);
    EXPECT_NEAR(centroid.x, expected.x * width, width * 0.04f);
    EXPECT_NEAR(centroid.y, (1 - expected.y) * height, height * 0.06f);

    // The sky colour fills the top corners; the lit floor is brighter than the sky below the box.
    Color corner = picture->pixel(2, 2);
    EXPECT_NEAR(corner.b, 0.2f, 0.02f);
    Color floor = picture->pixel(width / 2, height - 4);
    EXPECT_GT(floor.r + floor.g + floor.b, corner.r + corner.g + corner.b);
}

}  // namespace

namespace {

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};

template <class Pred>
Box boxOf(const Texture& t, Pred pred) {
    Box b;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (pred(t.pixel(x, y))) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

TEST_F(Screenshot, the_interface_is_drawn_over_the_scene_and_scales_with_the_window) {
    auto green = [](const Color& c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.4f; };
    auto white = [](const Color& c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    auto blue = [](const Color& c) { return c.b > 0.7f && c.r < 0.3f && c.g < 0.4f; };
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const int width = 320 * scale, height = 180 * scale;
        auto shot = Texture::load(shoot("Hud", width, height, 1), "hud");
        // The panel sits 64 reference pixels from the bottom-left corner and is 320 x 160 of the
        // 1280 x 720 reference: a quarter of that on a 320 x 180 window.
        Box panel = boxOf(*shot, green);
        float k = static_cast<float>(width) / 1280;
        EXPECT_NEAR(panel.minX, 64 * k, 1.5f);
        EXPECT_NEAR(panel.maxX, (64 + 320) * k, 1.5f);
        EXPECT_NEAR(panel.maxY, height - 64 * k, 1.5f);
        EXPECT_NEAR(panel.minY, height - (64 + 160) * k, 1.5f);
        // Its caption is drawn on it, centred.
        Box text = boxOf(*shot, white);
        ASSERT_GT(text.count, 10 * scale * scale);
        EXPECT_GT(text.minX, panel.minX);
        EXPECT_LT(text.maxX, panel.maxX);
        EXPECT_NEAR((text.minX + text.maxX) * 0.5f, (panel.minX + panel.maxX) * 0.5f, 3.0f * scale);
        // The square in the middle of the screen covers the red box behind it.
        Box square = boxOf(*shot, blue);
        EXPECT_NEAR((square.minX + square.maxX) * 0.5f, width / 2.0f, 1.5f);
        EXPECT_NEAR(square.maxX - square.minX + 1, 40 * k, 1.5f);
        EXPECT_TRUE(blue(shot->pixel(width / 2, height / 2)));
    }
}

}  // namespace

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Screenshot, the_same_run_draws_the_same_picture) {
    // Textures, blended glass, an outline, a line and a smoking particle effect after 40 frames.
    auto a = bytesOf(shoot("Textured", 320, 180, 40));
    auto b = bytesOf(shoot("Textured", 320, 180, 40));
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b);
}

}  // namespace

namespace {

TEST_F(Screenshot, the_game_scenes_sky_shows_the_colour_of_its_sky_material_under_fog) {
    // Ten seconds into the intro, the camera on the road looks at the gate under the night sky;
    // the level has fog, and neither sky material has a texture.
    auto shootWith = [&](int nightmare) {
        auto data = std::filesystem::temp_directory_path() / ("fivedays-sky-" + std::to_string(std::random_device{}()));
        files.push_back(data);
        SqliteSettings(data).setInt("NightMareOnOff", nightmare);
        return Texture::load(shoot("Scene", 320, 180, 100, "--frame-time 0.1 --data-dir '" + data.string() + "'"),
                             "sky");
    };
    struct Case {
        int nightmare;
        Color sky;  // the scene's sky materials
    };
    for (const Case& c : {Case{0, {0.12f, 0.14f, 0.2f, 1}}, Case{1, {0.25f, 0.03f, 0.03f, 1}}}) {
        SCOPED_TRACE(testing::Message() << "NightMareOnOff " << c.nightmare);
        auto shot = shootWith(c.nightmare);
        for (auto [x, y] : {std::pair{2, 2}, std::pair{160, 4}, std::pair{317, 40}}) {
            Color seen = shot->pixel(x, y);
            EXPECT_NEAR(seen.r, c.sky.r, 0.01f) << x << ", " << y;
            EXPECT_NEAR(seen.g, c.sky.g, 0.01f) << x << ", " << y;
            EXPECT_NEAR(seen.b, c.sky.b, 0.01f) << x << ", " << y;
        }
    }
}

}  // namespace
