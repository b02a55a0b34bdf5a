#pragma once
#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

class CameraFollowExample;

// The camera of an under-bed view. When the old woman has caught the player under this bed
// (`lookAtKrolla`, set by her) the view stops following the look pad and turns towards her;
// the old man likewise (`lookAtGranpa`). The four beds differ only in the name of their camera.
class BedView : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    bool lookAtKrolla = false;
    bool lookAtGranpa = false;
    Object krolla;                                           // EnemyAIKrolla, and where she stands
    Object granpa;                                           // EnemyAIGrandpa, and where he stands
    float speed = 2;                                         // radians per second
    platform::Handle<CameraFollowExample> playerStopscript;  // the view's look control
    Object playerStop;                                       // the view's camera

    void awake() override;
    void update() override;
    void faceKrollaBed();
    void faceGranpaBed();

protected:
    virtual const char* cameraName() const = 0;

private:
    void turnToward(const platform::GameObject& enemy);
};

class bedEyes : public BedView {
    const char* cameraName() const override { return "BedCam1"; }
};
class bedEyes2 : public BedView {
    const char* cameraName() const override { return "BedCam2"; }
};
class bedEyes3 : public BedView {
    const char* cameraName() const override { return "BedCam3"; }
};
class bedEyes4 : public BedView {
    const char* cameraName() const override { return "BedCam3_2"; }
};

}  // namespace fivedays
