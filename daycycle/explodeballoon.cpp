/*
 * Blowing up the balloon is one call: explodeNow records the loss in the shared
 * BalloonFillController, then swaps the intact balloon's objects for the explosion. Nothing here
 * undoes it.
 */
#include "daycycle/explodeballoon.hpp"

#include <initializer_list>

#include "daycycle/balloonfillcontroller.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void explodeBalloon::explodeNow() {
    gameController->require<BalloonFillController>().balloonDestroyed = true;
    explosion->setActive(true);
    // Only the drawing of parent is switched off; the object itself stays active, unlike the five
    // in the next line, which are deactivated whole.
    parent->require<platform::render::Renderer>().setEnabled(false);
    for (const Object* o : {&soundTrigger, &flameThrower, &gasValve, &gasSound, &flameCollider}) (*o)->setActive(false);
}

FIVEDAYS_DESCRIBE(explodeBalloon, platform::Behaviour) {
    d.field("gameController", &explodeBalloon::gameController)
        .field("explosion", &explodeBalloon::explosion)
        .field("parent", &explodeBalloon::parent)
        .field("soundTrigger", &explodeBalloon::soundTrigger)
        .field("flameThrower", &explodeBalloon::flameThrower)
        .field("flameCollider", &explodeBalloon::flameCollider)
        .field("gasValve", &explodeBalloon::gasValve)
        .field("gasSound", &explodeBalloon::gasSound)
        .method("explodeNow", &explodeBalloon::explodeNow);
}

}  // namespace fivedays
