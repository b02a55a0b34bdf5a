#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/touch_pad.hpp"
#include "player/savesensitivitydata.hpp"

namespace fivedays {

// The look control of a camera: the touch pad "CNThrowableTouchpad" turns `player` about its up
// axis and tilts `playerHead` up and down, within 80 degrees, at speeds from the sensitivity
// holder. The day cycle switches it off and on.
class CameraFollowExample : public platform::Behaviour {
public:
    static constexpr float kMaxTilt = 80;
    static constexpr float kTurnScale = 5;  // degrees per second per axis unit and sensitivity unit
    // The pad reports how far the finger moved in the frame, which already grows with the frame's
    // length; multiplying by the frame time as well would count it twice. So a frame turns by its
    // drag times the turn of one 60 fps frame: a swipe turns the same angle at any frame rate and
    // time scale, the angle it turned at 60 fps.
    static constexpr float kReferenceFrame = 1.0f / 60.0f;

    platform::Handle<platform::GameObject> CNtouchpadHolder;
    platform::Handle<platform::ui::TouchPad> RotateJoystick;
    float PitchSpeed = 10;
    float YawSpeed = 10;
    platform::Handle<platform::Transform> player;
    platform::Handle<platform::Transform> playerHead;
    float rotationx = 0;  // head tilt in degrees, up positive
    platform::Handle<platform::Transform> _transformCache;
    platform::Handle<platform::Transform> _parentTransformCache;
    platform::Handle<platform::GameObject> playerActive;  // while inactive, the head does not tilt
    platform::Handle<platform::GameObject> senseHolder;   // carries saveSensitivityData
    platform::Handle<saveSensitivityData> SensData;

    void awake() override;
    void update() override;
};

}  // namespace fivedays
