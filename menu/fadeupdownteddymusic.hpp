#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The teddy music on its own source: it fades in to 0.7 while an old enemy sees the teddy in the
// player's hands (`startFade`), fades out when that ends, and fades out slowly and stops for good
// when the day ends (`playerCaught`).
class fadeUpDownTeddyMusic : public platform::Behaviour {
public:
    static constexpr float kFullVolume = 0.7f;
    static constexpr float kRiseRate = 0.2f, kFallRate = 0.1f, kCaughtFallRate = 0.05f;  // per second

    bool playerCaught = false;
    bool startFade = false;
    bool musicOn = false;
    bool startMusic = false;

    void update() override;
};

}  // namespace fivedays
