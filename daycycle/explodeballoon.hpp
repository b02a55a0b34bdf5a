#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The balloon's propane tank: a shotgun hit blows the balloon up.
class explodeBalloon : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object gameController;  // BalloonFillController
    Object explosion, parent, soundTrigger, flameThrower, flameCollider, gasValve, gasSound;

    void explodeNow();
};

}  // namespace fivedays
