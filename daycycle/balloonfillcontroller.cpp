/*
 * Lowers a blend shape weight on the balloon's renderer each frame while filling is on, and starts
 * the take-off when the weight reaches 0. Take-off runs a timed sequence that looks at
 * playerInBalloon and balloonDestroyed again between its waits, so the outcome follows what has
 * happened by then. awake has to find the blend shape first, because a negative index keeps the
 * filling from doing anything.
 */
#include "daycycle/balloonfillcontroller.hpp"

#include <algorithm>

#include "daycycle/checkexitdoors.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

using platform::Sequence;
using platform::wait;

void BalloonFillController::awake() {
    if (!balloonAnimation) balloonAnimation = gameObject().getComponentInParent<platform::anim::Animation>();
    // With no renderer the index stays as it was, -1 by default, and fill returns before it
    // touches the renderer.
    if (!balloonRenderer) return;
    blendShapeIndex = balloonRenderer->blendShapeIndex(blendShapeName);
    if (blendShapeIndex >= 0) currentBlendShape = balloonRenderer->blendShapeWeight(blendShapeIndex);
}

void BalloonFillController::update() {
    fill(time().deltaTime());
}

// The envelope inflates as its empty shape's weight falls.
void BalloonFillController::fill(float dt) {
    if (!isFilling || blendShapeIndex < 0 || currentBlendShape <= 0 || balloonDestroyed) return;
    // At the default speed of 10 a weight of 100 takes 10 seconds to reach 0; the clamp keeps the
    // last step from going below it.
    currentBlendShape = std::clamp(currentBlendShape - fillSpeed * dt, 0.0f, 100.0f);
    balloonRenderer->setBlendShapeWeight(blendShapeIndex, currentBlendShape);
    if (currentBlendShape <= 0 && !hasTakenOff) takeOff();
}

void BalloonFillController::takeOff() {
    isFilling = false;
    hasTakenOff = true;
    GasValveInPlace->require<platform::physics::SphereCollider>().setEnabled(false);
    AirBalloon->setName("BalloonEscape");
    if (!balloonAnimation) return;
    balloonAnimation->play(takeOffAnimation);
    startSequence(playerEscapeBalloonTimer());
}

Sequence BalloonFillController::playerEscapeBalloonTimer() {
    auto& gas = propaneGasCollider->require<platform::physics::CapsuleCollider>();
    // Decided once, at take-off: boarding later does not turn the gas collider on.
    gas.setEnabled(playerInBalloon);
    co_await wait(kGasWindow);

    gas.setEnabled(false);
    co_await wait(kEscapeAfterGas);

    // This is 15 seconds after take-off (10 + 5). A player aboard a destroyed balloon matches
    // neither branch.
    if (playerInBalloon && !balloonDestroyed) {
        gameController->require<CheckExitDoors>().CheckBalloonEscape();
        playerSilhouette->setActive(true);
    }
    if (!playerInBalloon && balloonDestroyed) {
        airBallonParent->setActive(false);
        airBallonDestroyedOnGround->setActive(true);
    }
    co_await wait(kFlownAway);

    // 45 seconds after take-off the flags are read once more, so a player who is aboard by now
    // keeps the balloon.
    if (!playerInBalloon && !balloonDestroyed) airBallonParent->setActive(false);
}

FIVEDAYS_DESCRIBE(BalloonFillController, platform::Behaviour) {
    using B = BalloonFillController;
    d.field("balloonRenderer", &B::balloonRenderer, platform::optional)
        .field("blendShapeName", &B::blendShapeName)
        .field("fillSpeed", &B::fillSpeed)
        .field("balloonAnimation", &B::balloonAnimation, platform::optional)
        .field("takeOffAnimation", &B::takeOffAnimation)
        .field("airBallonParent", &B::airBallonParent)
        .field("airBallonDestroyedOnGround", &B::airBallonDestroyedOnGround)
        .field("GasValveInPlace", &B::GasValveInPlace)
        .field("AirBalloon", &B::AirBalloon)
        .field("propaneGasCollider", &B::propaneGasCollider)
        .field("playerSilhouette", &B::playerSilhouette)
        .field("gameController", &B::gameController)
        .field("blendShapeIndex", &B::blendShapeIndex)
        .field("currentBlendShape", &B::currentBlendShape)
        .field("isFilling", &B::isFilling)
        .field("hasTakenOff", &B::hasTakenOff)
        .field("playerInBalloon", &B::playerInBalloon)
        .field("balloonDestroyed", &B::balloonDestroyed)
        .method("StartFilling", &B::StartFilling)
        .method("StopFilling", &B::StopFilling)
        .method("playerEscapeBalloonTimer", &B::playerEscapeBalloonTimer);
}

}  // namespace fivedays
