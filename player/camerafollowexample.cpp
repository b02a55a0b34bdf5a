/*
 * Turns touch pad drags into a turn of the player and a tilt of the head. awake() finds the pad by
 * name; update() reads the slider afresh each frame, so a changed sensitivity takes effect without
 * a restart. Without a pad the speeds are still refreshed, but nothing turns.
 */
#include "player/camerafollowexample.hpp"

#include <algorithm>

#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void CameraFollowExample::awake() {
    CNtouchpadHolder = find("CNThrowableTouchpad");
    RotateJoystick = CNtouchpadHolder ? CNtouchpadHolder->getComponent<platform::ui::TouchPad>() : nullptr;
    SensData = &senseHolder->require<saveSensitivityData>();
    PitchSpeed = SensData->sliderValue * 0.5f;
    YawSpeed = SensData->sliderValue;
    _transformCache = &transform();
    _parentTransformCache = transform().parent();
}

void CameraFollowExample::update() {
    // The tilt speed follows the turn speed of the previous frame.
    PitchSpeed = playerActive->activeInHierarchy() ? YawSpeed * 0.5f : 0;
    SensData = &senseHolder->require<saveSensitivityData>();
    YawSpeed = SensData->sliderValue;
    if (!RotateJoystick) return;
    const float h = RotateJoystick->getAxis("Horizontal");
    const float v = RotateJoystick->getAxis("Vertical");
    // With a slider value of 2, a reading of 6 on both axes turns the player 1 degree and tilts
    // the head 0.5.
    rotationx += kReferenceFrame * v * PitchSpeed * kTurnScale;
    player->rotate({0, kReferenceFrame * h * YawSpeed * kTurnScale, 0});
    // The stored tilt is clamped, not just the applied angle, so dragging past the limit builds up
    // no excess to undo.
    rotationx = std::clamp(rotationx, -kMaxTilt, kMaxTilt);
    playerHead->setLocalEulerAngles({-rotationx, 0, playerHead->localEulerAngles().y});
}

FIVEDAYS_DESCRIBE(CameraFollowExample, platform::Behaviour) {
    d.field("player", &CameraFollowExample::player)
        .field("playerHead", &CameraFollowExample::playerHead)
        .field("playerActive", &CameraFollowExample::playerActive)
        .field("senseHolder", &CameraFollowExample::senseHolder);
}

}  // namespace fivedays
