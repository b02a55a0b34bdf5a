#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The old man asleep on his sofa: whenever the sleeping figure appears it snores, the sleep
// effect rises over it, and his shotgun lies beside it while he still has one.
class StartSnarkning : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object snarkLjud;  // the snore's sound source
    Object zzzzzzz;    // the sleep effect
    Object shotgun;    // the gun beside the sleeper

    void awake() override;
    void onEnable() override;

private:
    Object gameController;  // "GameController": granpaRestartReal knows whether he has his gun
};

}  // namespace fivedays
