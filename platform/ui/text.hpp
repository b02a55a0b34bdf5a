#pragma once
#include <string>

#include "platform/ui/enum_field.hpp"
#include "platform/ui/graphic.hpp"

namespace platform::ui {

// Where text sits in its rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A run of text in its rectangle, drawn with the named font (DejaVu Sans unless a scene names
// another) at `fontSize` canvas units.
class Text : public Graphic {
public:
    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 14;
    std::optional<FieldProblem> checkFields() const override;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }
};

}  // namespace platform::ui

FIVEDAYS_UI_ENUM_FIELD(platform::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
