#include "platform/ui/image.hpp"

namespace platform::ui {

FIVEDAYS_REGISTER(Image)

}  // namespace platform::ui
