/*
 * Turns the two hint calls into registry calls by operation name, so neither component's type is
 * needed here.
 */
#include "interaction/hints.hpp"

#include "platform/scene/registry.hpp"

namespace fivedays::hints {

void startHintTimer(platform::GameObject& gameController) {
    platform::Registry::instance().callMethod(gameController, "newText", {});
}

void closePickUpPrompts(platform::GameObject& pickUpHolder) {
    platform::Registry::instance().callMethod(pickUpHolder, "closeTexts", {});
}

}  // namespace fivedays::hints
