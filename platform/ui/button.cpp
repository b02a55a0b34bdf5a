#include "platform/ui/button.hpp"

namespace platform::ui {

void Button::click() {
    if (isInteractable()) onClick.invoke(*this, "onClick");
}

FIVEDAYS_REGISTER(Button)

}  // namespace platform::ui
