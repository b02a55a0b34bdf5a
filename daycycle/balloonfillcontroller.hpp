#pragma once
#include <string>

#include "platform/animation/animation.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The balloon's envelope filling from the lit burner, its take-off once full, and what happens
// up there: with the player aboard the escape starts, without him it flies off (or, shot down,
// lies wrecked on the ground).
class BalloonFillController : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    static constexpr float kGasWindow = 10;      // the propane can be shot while he rises
    static constexpr float kEscapeAfterGas = 5;  // then the escape starts
    static constexpr float kFlownAway = 30;      // an empty balloon is gone after this

    // ---- scene ---------------------------------------------------------------------------------
    platform::Handle<platform::render::SkinnedMeshRenderer> balloonRenderer;  // the envelope
    std::string blendShapeName = "DinBlendShapeHär";                          // the envelope's empty shape
    float fillSpeed = 10;                                                     // weight units per second
    platform::Handle<platform::anim::Animation> balloonAnimation;             // a parent's, when not set
    std::string takeOffAnimation = "BalloonUp";
    Object airBallonParent, airBallonDestroyedOnGround, GasValveInPlace, AirBalloon, propaneGasCollider,
        playerSilhouette, gameController;  // CheckExitDoors

    // ---- run-time state ------------------------------------------------------------------------
    int blendShapeIndex = -1;
    float currentBlendShape = 0;  // 100 empty .. 0 full
    bool isFilling = false;       // the burner fills the envelope
    bool hasTakenOff = false;
    bool playerInBalloon = false;  // he stands in the basket
    bool balloonDestroyed = false;

    void awake() override;
    void update() override;

    // The burner is lit with the gas on / the gas is turned off.
    void StartFilling() { isFilling = true; }
    void StopFilling() { isFilling = false; }

    platform::Sequence playerEscapeBalloonTimer();

private:
    void fill(float dt);
    void takeOff();
};

}  // namespace fivedays
