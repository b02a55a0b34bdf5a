#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform::render {

// A picture in memory, RGBA with 8 bits per channel, rows top first. Scene data names textures
// by file stem: "plaster" is assets/textures/plaster.png. The GL renderer uploads each one once.
struct Texture {
    static constexpr const char* kAssetKind = "texture";

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    bool opaque = false;  // no pixel lets anything through (alpha 255 everywhere; set by the loaders)

    // Decodes a PNG (or any format stb_image reads); throws std::runtime_error naming the file.
    static std::shared_ptr<const Texture> load(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<const Texture> solid(const Color& c, std::string name);
    Color pixel(int x, int y) const;
    // Whether every pixel's alpha is 255.
    static bool allOpaque(const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform::render
