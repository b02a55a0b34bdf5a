/*
 * Builds textures as 8-bit RGBA pixels in memory, either decoded from an image file or as a single
 * pixel of one colour. Both ways record whether every pixel is opaque. A loader registered during
 * static initialization lets Assets find textures by name.
 */
#include "platform/render/texture.hpp"

#include <stdexcept>

#include "platform/scene/assets.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace platform::render {

std::shared_ptr<const Texture> Texture::load(const std::filesystem::path& file, std::string name) {
    int w = 0, h = 0, channels = 0;
    // The 4 forces RGBA whatever the file holds; a file without alpha gets 255 there. channels
    // receives the file's own count and isn't used.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) throw std::runtime_error(file.string() + ": " + stbi_failure_reason());
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    t->opaque = allOpaque(t->rgba);
    return t;
}

std::shared_ptr<const Texture> Texture::solid(const Color& c, std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = t->height = 1;
    // Adding 0.5 rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(math::clamp01(v) * 255.0f + 0.5f); };
    t->rgba = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    t->opaque = allOpaque(t->rgba);
    return t;
}

bool Texture::allOpaque(const std::vector<std::uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// Coordinates aren't checked and must lie inside the image. In a 4-wide texture, pixel (1, 2)
// starts at byte 36.
Color Texture::pixel(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace {
const bool registered = [] {
    Assets::registerLoader<Texture>([](Assets& assets, const std::string& name) -> std::shared_ptr<const Texture> {
        // With both files present the .png wins. No file gives null, while one that can't be
        // decoded throws from load().
        for (const char* ext : {".png", ".jpg"}) {
            auto file = assets.fileFor("textures", name, ext);
            if (std::filesystem::exists(file)) return Texture::load(file, name);
        }
        return nullptr;
    });
    return true;
}();
}  // namespace

}  // namespace platform::render
