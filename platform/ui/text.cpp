#include "platform/ui/text.hpp"

namespace platform::ui {

FIVEDAYS_REGISTER(Text)

}  // namespace platform::ui
