#pragma once
#include "player/bedbutton.hpp"

namespace fivedays {

// The hide buttons of the two coffins (the cellar's and the backyard's). A tap lays the player
// in the coffin and shuts the lid over the coffin's view; a second tap opens the lid and puts him
// back beside it. No enemy is told: a shut coffin simply hides him from their eyes.
class CoffinHideButton : public HidingButton {
public:
    Object inCoffin;          // the coffin's view
    Object underBedCam;       // its camera
    Object coffinLock;        // the lid
    float lockRotXNer = 0;    // the lid's angle about x, shut (degrees)
    float lockRotXUpp = -80;  // and open
    Object shootGunButtonHolder, sprayButtonHolder;
    // The pepper spray's sound and cloud, stopped on leaving (a scene without the spray has none).
    Object spraySoundholder, sprayParticle;

protected:
    void hide() override;
    void leave() override;
};

class coffinButton : public CoffinHideButton {};
class coffinButtonBackyard : public CoffinHideButton {};

}  // namespace fivedays
