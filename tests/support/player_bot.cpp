/*
 * Drives the player the way a person at a touch screen would, with one virtual finger on the stick
 * and another on the look pad. The goal methods are feedback loops: measure the error in the pose,
 * turn it into a push or a drag, run a frame, measure again. Walking adds a navigation route and
 * steers along its corners. Both fingers stay down between calls until releaseStick and
 * releaseLook lift them, and game time advances through frame(). standAt is the exception to the
 * controls: it moves the player directly.
 */
#include "tests/support/player_bot.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/nav_path.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/touch_pad.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/camerafollowexample.hpp"
#include "player/fpscontrollernew.hpp"

namespace bots {

using platform::Vec2;
using platform::Vec3;
namespace ui = platform::ui;

namespace {

constexpr float kMaxTurnPerFrame = 12;  // degrees: a brisk but human swipe
constexpr float kLookReach = 220;       // pixels from the pad's middle before the finger lifts
constexpr float kCornerReached = 0.7f;  // units
constexpr float kStuckSeconds = 2;
constexpr int kUnstickTries = 4;
constexpr float kNearestWalkable = 4;
constexpr float kReplanSeconds = 2;

template <class T>
T& need(T* p, const std::string& what) {
    if (!p) throw std::runtime_error("player bot: no " + what + " in the scene");
    return *p;
}

ui::RectTransform* rectOf(platform::World& world, std::string_view name) {
    platform::GameObject* obj = world.find(name);
    return obj ? obj->getComponent<ui::RectTransform>() : nullptr;
}

float horizontalDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

PlayerBot::PlayerBot(platform::World& world) : world_(world) {
    player_ = &need(world.find("Player"), "object \"Player\"");
    controller_ = &need(player_->getComponent<fivedays::FPSControllerNEW>(), "FPSControllerNEW on \"Player\"");
    eye_ = &need(world.find("Main Camera"), "\"Main Camera\"");
    look_ = &need(eye_->getComponent<fivedays::CameraFollowExample>(), "look control on \"Main Camera\"");
    stickArea_ = &need(rectOf(world, "JoystickParent"), "stick area \"JoystickParent\"");
    stickRing_ = &need(controller_->joystick->getComponent<ui::RectTransform>(), "stick background");
    pad_ = &need(rectOf(world, "CNThrowableTouchpad"), "look pad \"CNThrowableTouchpad\"");
}

// The controller's centre and height are in local units, so half the height is taken off and the
// result scaled: centre 0.5, height 3 and scale 2 put the feet 2 units below the position.
Vec3 PlayerBot::feet() const {
    const auto& mover = *player_->getComponent<platform::physics::CharacterController>();
    const float scale = player_->transform().lossyScale().y;
    return player_->transform().position() + Vec3(0, (mover.center.y - mover.height / 2) * scale, 0);
}

// In degrees, 0 along positive z and 90 along positive x.
float PlayerBot::heading() const {
    const Vec3 f = player_->transform().forward();
    return std::atan2(f.x, f.z) * platform::math::kRadToDeg;
}

// ---- controls ---------------------------------------------------------------------------------------

Vec2 PlayerBot::stickCentre() const {
    return stickArea_->screenRect().center();
}
Vec2 PlayerBot::stickReach() const {
    return {stickRing_->screenRect().width, stickRing_->screenRect().height};
}

// The finger goes down once, at the centre, and later calls only move it, so the push lasts until
// releaseStick.
void PlayerBot::push(Vec2 stick) {
    auto& pointers = world_.system<ui::UiSystem>();
    if (!stickDown_) {
        pointers.pointerDown(kStickFinger, stickCentre());
        stickDown_ = true;
    }
    pointers.pointerMove(kStickFinger, stickCentre() + stick * stickReach());
}

void PlayerBot::releaseStick() {
    if (stickDown_) world_.system<ui::UiSystem>().pointerUp(kStickFinger, stickCentre());
    stickDown_ = false;
}

void PlayerBot::dragLook(Vec2 canvasUnits) {
    auto& pointers = world_.system<ui::UiSystem>();
    const Vec2 centre = pad_->screenRect().center();
    const float scale = pad_->canvas() ? pad_->canvas()->scaleFactor() : 1.0f;
    const Vec2 pixels = canvasUnits * scale;
    // Lifts before the finger would leave its reach and starts again from the centre, so a long
    // turn becomes several swipes. At 200 pixels out, a further 30 would make 230, past 220, so
    // the same 30 are dragged from the middle instead.
    if (lookDown_ && glm::length(lookAt_ + pixels - centre) > kLookReach) releaseLook();
    if (!lookDown_) {
        lookAt_ = centre;
        pointers.pointerDown(kLookFinger, lookAt_);
        lookDown_ = true;
    }
    lookAt_ += pixels;
    pointers.pointerMove(kLookFinger, lookAt_);
}

void PlayerBot::releaseLook() {
    if (lookDown_) world_.system<ui::UiSystem>().pointerUp(kLookFinger, lookAt_);
    lookDown_ = false;
}

bool PlayerBot::press(std::string_view buttonName) {
    const bool found = world_.system<ui::UiSystem>().clickByName(buttonName);
    // Runs even when no button was found, so a failed press also costs a frame.
    frame();
    return found;
}

// ---- frames -----------------------------------------------------------------------------------------

void PlayerBot::frame() {
    world_.frame(kFrame);
    if (afterFrame) afterFrame();
}
void PlayerBot::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}
void PlayerBot::seconds(float s) {
    // Rounded, not cut, so a quotient a hair under a whole number does not lose a frame.
    frames(static_cast<int>(std::lround(s / kFrame)));
}

void PlayerBot::standAt(const Vec3& feet) {
    const Vec3 offset = player_->transform().position() - this->feet();
    // setPosition takes the transform's position, hence the offset from the feet. He starts 0.05
    // above the wanted point and gets 0.3 seconds to settle.
    player_->transform().setPosition(feet + offset + Vec3(0, 0.05f, 0));
    seconds(0.3f);
}

// ---- goals ------------------------------------------------------------------------------------------

float PlayerBot::padUnitsForTurn(float degrees) const {
    // The look turns the body by axis x dt x sensitivity x 5 degrees in a frame; the pad's axis is
    // its drag in canvas units times its scale.
    auto* pad = pad_->gameObject().getComponent<ui::TouchPad>();
    const float perUnit = pad->unitsPerPixel * kFrame * world_.time().timeScale * look_->YawSpeed *
                          fivedays::CameraFollowExample::kTurnScale;
    // With the time scale at 0 no drag can turn him, and returning 0 avoids the division. If one
    // unit turns 0.25 degrees, 12 degrees take 48 units.
    return perUnit > 0 ? degrees / perUnit : 0;
}

float PlayerBot::padUnitsForTilt(float degrees) const {
    auto* pad = pad_->gameObject().getComponent<ui::TouchPad>();
    // The extra half means a tilt needs twice the drag of an equal turn.
    const float perUnit = pad->unitsPerPixel * kFrame * world_.time().timeScale * look_->YawSpeed * 0.5f *
                          fivedays::CameraFollowExample::kTurnScale;
    return perUnit > 0 ? degrees / perUnit : 0;
}

float PlayerBot::tiltTo(const Vec3& point) const {
    const Vec3 to = point - eye_->transform().position();
    return std::atan2(to.y, glm::length(Vec2(to.x, to.z))) * platform::math::kRadToDeg;
}

float PlayerBot::bearingTo(const Vec3& point) const {
    const Vec3 to = point - player_->transform().position();
    const float bearing = std::atan2(to.x, to.z) * platform::math::kRadToDeg;
    // The signed shorter way round: heading 170 and bearing -170 give 20, not -340.
    return platform::math::deltaAngle(heading(), bearing);
}

bool PlayerBot::turnToward(const Vec3& point, float tolerance, float timeLimit) {
    for (float t = 0; t < timeLimit; t += kFrame) {
        const float error = bearingTo(point);
        if (std::abs(error) <= tolerance) {
            releaseLook();
            frame();
            return true;
        }
        // At most 12 degrees are asked for in a frame, so a quarter turn takes about eight frames,
        // and the error is measured anew after each.
        dragLook({padUnitsForTurn(std::clamp(error, -kMaxTurnPerFrame, kMaxTurnPerFrame)), 0});
        frame();
    }
    releaseLook();
    return false;
}

bool PlayerBot::lookAtPoint(const Vec3& point, float tolerance, float timeLimit) {
    for (float t = 0; t < timeLimit; t += kFrame) {
        const float turn = bearingTo(point);
        const float tilt = tiltTo(point) - look_->rotationx;
        // Both angles must be within tolerance in the same frame. rotationx is the present tilt in
        // the same sense as tiltTo, positive upward.
        if (std::abs(turn) <= tolerance && std::abs(tilt) <= tolerance) {
            releaseLook();
            frame();
            return true;
        }
        dragLook({padUnitsForTurn(std::clamp(turn, -kMaxTurnPerFrame, kMaxTurnPerFrame)),
                  padUnitsForTilt(std::clamp(tilt, -kMaxTurnPerFrame, kMaxTurnPerFrame))});
        frame();
    }
    releaseLook();
    return false;
}

bool PlayerBot::lookAt(std::string_view objectName, float tolerance, float timeLimit) {
    platform::GameObject* target = world_.find(objectName);
    return target && lookAtPoint(target->transform().position(), tolerance, timeLimit);
}

void PlayerBot::steerToward(const Vec3& corner) {
    const float error = bearingTo(corner);
    dragLook({padUnitsForTurn(std::clamp(error, -kMaxTurnPerFrame, kMaxTurnPerFrame)), 0});
    // Push toward the corner as seen from the body: mostly forward once turned, sideways while
    // turning, so the player never walks away from the route.
    const float radians = error * platform::math::kDegToRad;
    // An error of 90 degrees gives a push of (1, 0), purely sideways; an error of 0 gives (0, 1),
    // straight ahead.
    push({std::sin(radians), std::cos(radians)});
}

bool PlayerBot::walkTo(std::string_view objectName, float arriveWithin, float timeLimit) {
    platform::GameObject* target = world_.find(objectName);
    if (!target) return false;
    return walkToPoint(target->transform().position(), arriveWithin, timeLimit);
}

bool PlayerBot::walkToPoint(const Vec3& where, float arriveWithin, float timeLimit) {
    auto& navigation = world_.system<platform::nav::NavigationSystem>();
    auto* mesh = navigation.navMesh();
    if (!mesh) return false;
    // Furniture and doors stand off the walkable mesh: aim for the walkable point nearest them.
    const auto onMesh = navigation.samplePosition(where, kNearestWalkable);
    const Vec3 target = onMesh ? onMesh->position : where;
    auto arrived = [&](const Vec3& goal) {
        const Vec3 at = feet();
        // The height limit keeps a point on a floor well above or below from counting as reached.
        return horizontalDistance(at, goal) <= arriveWithin && std::abs(at.y - goal.y) < 3.0f;
    };
    walkSeconds_ = 0;
    // Starts at the full interval so that the first pass plans a route at once.
    float sinceReplan = kReplanSeconds, sinceCheck = 0;
    int unstickTries = 0;
    Vec3 lastCheck = feet();
    size_t next = 0;
    while (walkSeconds_ < timeLimit) {
        if (arrived(where) || arrived(target)) break;
        const Vec3 at = feet();
        if (sinceReplan >= kReplanSeconds) {
            route_ = platform::nav::findPath(*mesh, at, target);
            if (route_.empty()) break;
            next = 1;
            sinceReplan = 0;
        }
        while (next + 1 < route_.size() && horizontalDistance(at, route_[next]) < kCornerReached) ++next;
        // next is 1 even on a route of one point; the minimum then falls back to index 0.
        steerToward(route_[std::min(next, route_.size() - 1)]);
        frame();
        walkSeconds_ += kFrame;
        sinceReplan += kFrame;
        // Stuck: hardly moved for a while (on a door leaf, in a corner). Back off, step aside
        // (alternating sides) and plan again; give up after a few tries.
        if ((sinceCheck += kFrame) >= kStuckSeconds) {
            if (glm::distance(feet(), lastCheck) < 0.5f) {
                // Four tries are allowed: the fifth check that finds less than half a unit of
                // movement ends the walk. Progress in between does not reset the count.
                if (++unstickTries > kUnstickTries) break;
                const float side = unstickTries % 2 ? 1.0f : -1.0f;
                releaseLook();
                push({0, -1});
                seconds(0.4f);
                push({side, 0});
                seconds(0.7f);
                // seconds() does not advance walkSeconds_, so the 0.4 and 0.7 seconds are added
                // here to count against the time limit.
                walkSeconds_ += 1.1f;
                sinceReplan = kReplanSeconds;
            }
            lastCheck = feet();
            sinceCheck = 0;
        }
    }
    releaseStick();
    releaseLook();
    frame();
    // Asked again after the stop, so running out of time or tries within reach still counts as
    // arriving.
    return arrived(where) || arrived(target);
}

}  // namespace bots
