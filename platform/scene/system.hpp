#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

class World;

// A facility that takes part in the frame (physics, navigation, animation, audio, interface).
// Each hook is called at its place in the frame order; see platform/README.md.
class System {
public:
    virtual ~System() = default;
    virtual void input(World&) {}                                     // 1. input events, pointer routing
    virtual void fixedStep(World&, float /*dt*/) {}                   // 2. after fixedUpdate, per fixed step
    virtual void beforeUpdate(World&, float /*dt*/) {}                // 3. before update (agents move)
    virtual void animate(World&, float /*dt*/) {}                     // 4. after sequences resume
    virtual void endOfFrame(World&) {}                                // 5. after lateUpdate
    virtual void sceneUnloaded(World&) {}                             // before a new scene is built
    virtual void sceneLoaded(World&, const std::string& /*name*/) {}  // after it is built and woken
};

// Every facility that takes part in the frame, in the order its hooks run: the interface routes
// the pointer first, physics steps before agents move, clips play before sounds are mixed, the
// renderer gathers what the frame left, adverts deliver their events last. The application's
// build configuration takes no part in the frame but lives in the world like the others.
enum class FrameOrder { Interface, Physics, Navigation, Animation, Audio, Render, Adverts, Application };

// Facilities register a factory once, at their place in FrameOrder; every world made afterwards
// gets an instance of each, and calls their hooks in that order.
void registerSystem(FrameOrder place, std::function<std::unique_ptr<System>(World&)> factory);

}  // namespace platform
