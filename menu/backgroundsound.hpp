#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// An ambient sound with fade requests that its frame routine consumes: a fade up rises to 0.35,
// a fade down falls to silence, both by 0.3 per second; asking for both fades up.
class backgroundSound : public platform::Behaviour {
public:
    static constexpr float kFadeRate = 0.3f;  // volume per second
    static constexpr float kFullVolume = 0.35f;

    bool fadeUp = false;
    bool fadeDown = false;

    void update() override;
};

}  // namespace fivedays
