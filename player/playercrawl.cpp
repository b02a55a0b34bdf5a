/*
 * Switches the player between standing and crouched, changing speeds, capsule, head height, clip,
 * sound, button picture and footsteps together. A tap enters at TaskOnClick, which picks crouch or
 * stand from PlayerHukarSig; standUp and standUpFromBed go straight to stand with their own
 * speeds. awake has to run before the first stand, since it saves the capsule that standing
 * restores. PlayerHukarSig here and playerCrouch on the controller hold the same fact and are
 * written together in both directions.
 */
#include "player/playercrawl.hpp"

#include "menu/soundeffects.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/scene/describe.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"

namespace fivedays {

namespace physics = platform::physics;

void playerCrawl::awake() {
    // Read while the capsule still has the scene's size; taken after a crouch, these would make
    // the crouched size the standing one.
    const auto& mover = player->require<physics::CharacterController>();
    standingHeight_ = mover.height;
    standingCenter_ = mover.center;
    btn1->require<platform::ui::Button>().onClick.addListener(*this, [this] { TaskOnClick(); });
}

void playerCrawl::TaskOnClick() {
    if (PlayerHukarSig)
        stand(FPSControllerNEW::kStandForward, FPSControllerNEW::kStandBackward, FPSControllerNEW::kStandSidestep,
              true);
    else
        crouch();
}

void playerCrawl::standUp() {
    // The zero speeds last until something writes them again, for example a later tap cycle or
    // standUpFromBed.
    stand(0, 0, 0, false);
}

void playerCrawl::standUpFromBed() {
    stand(FPSControllerNEW::kStandForward, FPSControllerNEW::kStandBackward, FPSControllerNEW::kStandSidestep, false);
}

void playerCrawl::crouch() {
    player->require<platform::anim::Animation>().play("PlayerHukarSig");
    auto& controller = player->require<FPSControllerNEW>();
    // A trap holds the player through his speeds, so writing 2.5 here would let him walk out of
    // it.
    if (!playerIsStuck) {
        controller.forwardSpeed = kCrouchSpeed;
        controller.backwardSpeed = kCrouchSpeed;
        controller.sidestepSpeed = kCrouchSpeed;
    }
    controller.playerCrouch = true;
    // Only on the ground: in the air the count runs on, so crouching during a fall does not turn a
    // hard landing into a soft one.
    if (controller.PlayerIsGrounded) controller.timeInAir = 0;
    setCapsule(true);
    // The head drops 0.85 at once, from 1.356 to 0.506 in its parent's space.
    playerHead->transform().setLocalPosition(kHeadCrouched);
    PlayerHukarSig = true;
    soundHolder->require<soundEffects>().hukarSig();
    showPicture(crouchTexture);
    footstepsHolder->require<Footsteps>().playerCrouching = true;
}

// The tap's stand-up keeps a trapped player's speeds; the forced ones always write them.
void playerCrawl::stand(float forward, float backward, float sidestep, bool keepSpeedsWhenStuck) {
    player->require<platform::anim::Animation>().play("PlayerReserSig");
    auto& controller = player->require<FPSControllerNEW>();
    // A trapped player who taps keeps his speeds of 0, while standUpFromBed gives him 6, 4 and 6
    // even if playerIsStuck is set.
    if (!(keepSpeedsWhenStuck && playerIsStuck)) {
        controller.forwardSpeed = forward;
        controller.backwardSpeed = backward;
        controller.sidestepSpeed = sidestep;
    }
    controller.playerCrouch = false;
    // The flag also marks a tap here: the forced stand-ups leave the time in the air to their
    // callers.
    if (keepSpeedsWhenStuck && controller.PlayerIsGrounded) controller.timeInAir = 0;
    setCapsule(false);
    playerHead->transform().setLocalPosition(kHeadStanding);
    PlayerHukarSig = false;
    soundHolder->require<soundEffects>().standUp();
    showPicture(standTexture);
    footstepsHolder->require<Footsteps>().playerCrouching = false;
}

void playerCrawl::setCapsule(bool crouched) {
    auto& mover = player->require<physics::CharacterController>();
    // Height and centre change as a pair, because a new height around the old centre would move
    // the capsule's bottom away from the ground. The refresh comes last so that it sees both.
    mover.height = crouched ? crouchedHeight : standingHeight_;
    mover.center = crouched ? crouchedCenter : standingCenter_;
    mover.refresh();
}

void playerCrawl::showPicture(const platform::AssetRef<platform::render::Texture>& picture) {
    button->require<platform::ui::Image>().sprite = picture;
}

FIVEDAYS_DESCRIBE(playerCrawl, platform::Behaviour) {
    d.field("player", &playerCrawl::player)
        .field("playerHead", &playerCrawl::playerHead)
        .field("soundHolder", &playerCrawl::soundHolder)
        .field("standTexture", &playerCrawl::standTexture)
        .field("crouchTexture", &playerCrawl::crouchTexture)
        .field("button", &playerCrawl::button)
        .field("btn1", &playerCrawl::btn1)
        .field("footstepsHolder", &playerCrawl::footstepsHolder)
        .field("crouchedHeight", &playerCrawl::crouchedHeight)
        .field("crouchedCenter", &playerCrawl::crouchedCenter)
        .field("playerIsStuck", &playerCrawl::playerIsStuck)
        .field("PlayerHukarSig", &playerCrawl::PlayerHukarSig)
        .method("TaskOnClick", &playerCrawl::TaskOnClick)
        .method("standUp", &playerCrawl::standUp)
        .method("standUpFromBed", &playerCrawl::standUpFromBed);
}

}  // namespace fivedays
