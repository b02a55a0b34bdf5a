#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The intro set's receiver of the events of the intro animation ("IntroAnimation"): the player
// walks in through the gate, the gate closes and locks behind him, the bridge goes up, the old
// man steps up behind him and shoots.
class IntroScript : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object Grind, GrindLock, Brygga;  // the front gate, its lock, the bridge
    Object granpa;                    // the intro figure of the old man
    Object granpaAnim;                // the object with his clips ("idle", "shootGun")
    platform::Handle<platform::Transform> granpaPos;
    Object playerCamEye;
    Object playerRagdoll;  // template of "PlayerRagdoll"
    platform::Handle<platform::Transform> playerRagdollPos;
    platform::AssetRef<platform::audio::AudioClip> granpaJumpscareSound;
    Object playerWalkSound, gateOpenSound, gateCloseSound, BryggaUppSound, introMusic;

    void awake() override;
    void startWalkSound();
    void openGrind();
    void closeGrind();
    void bryggaUp();
    void granpaJumpScare();
    void granpaStandBehind();
    void granpaShoot();
    void playerGetShot();
};

}  // namespace fivedays
