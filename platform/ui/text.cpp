/*
 * Describes a text's fields and reports a font size of zero or below as a problem, naming the
 * field and the rule.
 */
#include "platform/ui/text.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

std::optional<Component::FieldProblem> Text::checkFields() const {
    if (fontSize <= 0) return FieldProblem{"fontSize", "must be above 0"};
    return std::nullopt;
}

FIVEDAYS_DESCRIBE(Text, Graphic) {
    d.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

}  // namespace platform::ui
