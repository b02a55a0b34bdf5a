/*
 * Runs one timed sequence from awake; its two waits add up, so the menu scene is loaded about 14.5
 * s after the start, with the text switched on in between.
 */
#include "daycycle/splashscreenstart.hpp"

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void splashScreenStart::awake() {
    startSequence(readyToStart());
}

platform::Sequence splashScreenStart::readyToStart() {
    co_await platform::wait(kBeforeText);
    text->setActive(true);
    co_await platform::wait(kTextShown);
    world().loadScene(keys::MenuScene);
}

FIVEDAYS_DESCRIBE(splashScreenStart, platform::Behaviour) {
    d.field("text", &splashScreenStart::text).method("readyToStart", &splashScreenStart::readyToStart);
}

}  // namespace fivedays
