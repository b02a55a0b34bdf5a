#pragma once
// A player for headless tests: it plays through the same on-screen controls a person uses. It
// holds a finger on the movement stick, drags the look pad to turn, presses buttons by name, and
// walks to a named object along the nav mesh by steering with those controls, frame by frame at
// a fixed frame time. It never moves the player itself.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {
class GameObject;
class World;
namespace ui {
class RectTransform;
}
}  // namespace platform

namespace fivedays {
class CameraFollowExample;
class FPSControllerNEW;
}  // namespace fivedays

namespace bots {

class PlayerBot {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kStickFinger = 950;
    static constexpr int kLookFinger = 951;

    // Finds the player ("Player"), the stick ("JoystickParent" and the stick's background in it),
    // the look pad ("CNThrowableTouchpad") and the camera's look control ("Main Camera").
    explicit PlayerBot(platform::World& world);

    platform::GameObject& player() const { return *player_; }
    fivedays::FPSControllerNEW& controller() const { return *controller_; }
    // The bottom of the player's capsule.
    platform::Vec3 feet() const;
    // The player's heading in degrees about the up axis (0 = +z, 90 = +x).
    float heading() const;

    // ---- controls (take effect in the next frame) -----------------------------------------------
    // Holds the stick finger at this push: x right, y forward, each -1..1.
    void push(platform::Vec2 stick);
    void releaseStick();
    // Moves the look finger across the pad by `canvasUnits` in the next frame.
    void dragLook(platform::Vec2 canvasUnits);
    void releaseLook();
    // Taps the named on-screen button; false when it is not on screen.
    bool press(std::string_view buttonName);
    // The action buttons by name ("PickUpButton", "DropButton").
    bool pickUp() { return press("PickUpButton"); }
    bool drop() { return press("DropButton"); }

    // ---- frames ---------------------------------------------------------------------------------
    void frame();
    // Called after each frame the bot runs (a trace, a probe).
    std::function<void()> afterFrame;
    void frames(int n);
    void seconds(float s);
    // Puts his feet just above `feet` (the mover follows a written position) and lets him settle.
    void standAt(const platform::Vec3& feet);

    // ---- goals ----------------------------------------------------------------------------------
    // Turns the body with the look pad until it faces `point` within `tolerance` degrees.
    bool turnToward(const platform::Vec3& point, float tolerance = 2, float timeLimit = 5);
    // Turns the body and tilts the head with the look pad until the eye ("Main Camera") looks
    // straight at `point` (or at the named object's middle) within `tolerance` degrees.
    bool lookAtPoint(const platform::Vec3& point, float tolerance = 1, float timeLimit = 5);
    bool lookAt(std::string_view objectName, float tolerance = 1, float timeLimit = 5);
    // Walks along the nav mesh until the feet are within `arriveWithin` (horizontally) of the
    // named object's position, or of the walkable point nearest it (within 4 units) for things
    // that stand off the mesh; false if it gets stuck or runs out of time.
    bool walkTo(std::string_view objectName, float arriveWithin = 1.5f, float timeLimit = 120);
    bool walkToPoint(const platform::Vec3& target, float arriveWithin = 1.5f, float timeLimit = 120);

    // The corners of the route the last walk followed.
    const std::vector<platform::Vec3>& route() const { return route_; }
    // Seconds the last walk took.
    float walkSeconds() const { return walkSeconds_; }

private:
    platform::Vec2 stickCentre() const;
    platform::Vec2 stickReach() const;
    // Pad units that turn the body by `degrees` in one frame at the current sensitivity.
    float padUnitsForTurn(float degrees) const;
    float padUnitsForTilt(float degrees) const;
    // The head tilt that looks at `point` from the eye, up positive.
    float tiltTo(const platform::Vec3& point) const;
    float bearingTo(const platform::Vec3& point) const;
    // One frame of steering toward `corner`.
    void steerToward(const platform::Vec3& corner);

    platform::World& world_;
    platform::GameObject* player_ = nullptr;
    fivedays::FPSControllerNEW* controller_ = nullptr;
    fivedays::CameraFollowExample* look_ = nullptr;
    platform::GameObject* eye_ = nullptr;
    platform::ui::RectTransform* stickArea_ = nullptr;
    platform::ui::RectTransform* stickRing_ = nullptr;
    platform::ui::RectTransform* pad_ = nullptr;
    bool stickDown_ = false;
    bool lookDown_ = false;
    platform::Vec2 lookAt_{0};
    std::vector<platform::Vec3> route_;
    float walkSeconds_ = 0;
};

}  // namespace bots
