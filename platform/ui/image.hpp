#pragma once
#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/ui/clamped.hpp"
#include "platform/ui/enum_field.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

enum class ImageType { Simple = 0, Filled = 1 };
// How a filled image shows its fill amount. Horizontal and vertical crop the picture (origin 0:
// from the left / bottom, 1: from the right / top); radial sweeps clockwise from the top.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A picture (a texture, assets/textures/NAME.png) or, with no sprite, a plain rectangle of its
// colour; the picture is tinted by the colour.
class Image : public Graphic {
public:
    AssetRef<render::Texture> sprite;
    // Not `type`: scene data uses that key for the component type.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    Clamped01 fillAmount = 1;
};

}  // namespace platform::ui

FIVEDAYS_UI_ENUM_FIELD(platform::ui::ImageType, "Simple", "Filled")
FIVEDAYS_UI_ENUM_FIELD(platform::ui::FillMethod, "Horizontal", "Vertical", "Radial360")
