#include "platform/ui/text.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

FIVEDAYS_DESCRIBE(Text, Graphic) {
    d.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

}  // namespace platform::ui
