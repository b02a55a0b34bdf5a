/*
 * Switches the gas cylinder and its glow each frame by the plasma gun's loaded flag and shot
 * count, read from the controller object that awake looks up by name.
 */
#include "daycycle/checkifloaded.hpp"

#include "platform/scene/describe.hpp"
#include "weapons/plasmagunchecker.hpp"

namespace fivedays {

void checkIfLoaded::awake() {
    gameController = find("GameController");
}

void checkIfLoaded::update() {
    auto& gun = gameController->require<plasmaGunChecker>();
    if (gun.plasmaGunLoaded) {
        gasCylinder->setActive(true);
        // At a count of 0 the cylinder stays and only the glow goes.
        gasGlow->setActive(gun.howManyShot >= 1);
    } else {
        gasCylinder->setActive(false);
        gasGlow->setActive(false);
    }
}

FIVEDAYS_DESCRIBE(checkIfLoaded, platform::Behaviour) {
    d.field("gameController", &checkIfLoaded::gameController)
        .field("gasCylinder", &checkIfLoaded::gasCylinder)
        .field("gasGlow", &checkIfLoaded::gasGlow);
}

}  // namespace fivedays
