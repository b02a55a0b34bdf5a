#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Brings the old woman back after a shot or a stun.
class krollaRestartReal : public platform::Behaviour {
public:
    bool playerDead = false;
    bool krollaRagdollSpawn = false;  // she was shot: her return is timed
    bool KrollaIsStunned = false;     // she is stunned: the stun is timed
    float stunnedTimer = 0;
};

}  // namespace fivedays
