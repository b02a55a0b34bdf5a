#pragma once
#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The crouch button. A tap crouches or stands: the speeds (2.5 crouched, 6/4/6 standing), the
// head's height, the footsteps' slower bob, the sound and the button's picture. Crouched, the
// player's capsule is short enough for the crawl holes and the ducts, which the enemies cannot
// follow. A player held by a bear trap (`playerIsStuck`) still crouches and stands, but his
// speeds stay at 0.
class playerCrawl : public platform::Behaviour {
public:
    static constexpr float kCrouchSpeed = 2.5f;
    static constexpr platform::Vec3 kHeadStanding{0, 1.356f, 0};
    static constexpr platform::Vec3 kHeadCrouched{0, 0.506f, 0};

    // ---- scene ---------------------------------------------------------------------------------
    platform::Handle<platform::GameObject> player;       // FPSControllerNEW, the mover, the two clips
    platform::Handle<platform::GameObject> playerHead;   // moved down and up
    platform::Handle<platform::GameObject> soundHolder;  // soundEffects
    platform::AssetRef<platform::render::Texture> standTexture;
    platform::AssetRef<platform::render::Texture> crouchTexture;
    platform::Handle<platform::GameObject> button;           // the button's image
    platform::Handle<platform::GameObject> btn1;             // the button
    platform::Handle<platform::GameObject> footstepsHolder;  // Footsteps
    // The crouched capsule (the mover's local values); the standing one is the scene's.
    float crouchedHeight = 1.2f;
    platform::Vec3 crouchedCenter{0, -0.155f, 0};

    // ---- run-time state --------------------------------------------------------------------------
    bool playerIsStuck = false;   // held in a trap
    bool PlayerHukarSig = false;  // the player crouches

    void awake() override;
    // Crouches a standing player, stands a crouched one.
    void TaskOnClick();
    // Stands the player up and holds him (speeds 0): a hard landing, a catch.
    void standUp();
    // Stands the player up at full speed as he comes out from under a bed.
    void standUpFromBed();

private:
    void crouch();
    void stand(float forward, float backward, float sidestep, bool keepSpeedsWhenStuck);
    void setCapsule(bool crouched);
    void showPicture(const platform::AssetRef<platform::render::Texture>& picture);

    float standingHeight_ = 0;
    platform::Vec3 standingCenter_{0};
};

}  // namespace fivedays
