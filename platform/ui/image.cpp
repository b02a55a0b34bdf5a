/*
 * Describes the picture and fill settings under their scene data names, on top of what Graphic
 * describes.
 */
#include "platform/ui/image.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

FIVEDAYS_DESCRIBE(Image, Graphic) {
    d.field("sprite", &Image::sprite)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount);
}

}  // namespace platform::ui
