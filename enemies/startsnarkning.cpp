/*
 * Switches on the sleeper's sound, effect and gun each time the component is enabled; awake must
 * have found the controller first.
 */
#include "enemies/startsnarkning.hpp"

#include "daycycle/granparestartreal.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void StartSnarkning::awake() {
    gameController = find("GameController");
}

void StartSnarkning::onEnable() {
    snarkLjud->setActive(true);
    zzzzzzz->setActive(true);
    // The gun is only ever switched on here; without the flag its active state stays as it was.
    if (gameController->require<granpaRestartReal>().granpaHoldWeapon) shotgun->setActive(true);
}

FIVEDAYS_DESCRIBE(StartSnarkning, platform::Behaviour) {
    d.field("snarkLjud", &StartSnarkning::snarkLjud)
        .field("zzzzzzz", &StartSnarkning::zzzzzzz)
        .field("shotgun", &StartSnarkning::shotgun);
}

}  // namespace fivedays
