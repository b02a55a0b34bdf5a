#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The teleporting ghost girl.
class EnemyAIVexandria : public platform::Behaviour {
public:
    static constexpr float kBackAfterDeath = 20;  // seconds before she haunts the next day

    bool NotInGame = false;     // she does not play this game
    bool teddyInVagga = false;  // the teddy lies in her crib: her stare does nothing
    bool playerIsDead = false;  // someone has caught the player
    bool goHide = false;        // she has hidden for it

    // Run by the end of day: some time later she may appear again.
    platform::Sequence startVexandria();
    bool vexandriaPassive = false;  // the player hides under a bed: she leaves him alone
    // Sends her away from the player.
    void Teleportaway();
};

}  // namespace fivedays
