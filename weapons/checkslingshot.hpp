#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The slingshot's stones. Declared with the stone count the pick-ups raise and the reload a
// picked-up slingshot asks for; aiming and firing come with the weapons.
class CheckSlingshot : public platform::Behaviour {
public:
    static constexpr float kMostStones = 3;
    float HowMuchStones = 0;  // stones carried, 0 to 3

    // The slingshot has come into the hand.
    void reloadPickup();
};

}  // namespace fivedays
