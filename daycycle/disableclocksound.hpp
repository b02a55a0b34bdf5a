#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// Lets the clock's sound play for 2 s after each activation, then marks the clock as rung (tag
// "backyardclock") and switches its own object off.
class disableClockSound : public platform::Behaviour {
public:
    static constexpr float kRingTime = 2;
    platform::Handle<platform::GameObject> clock;
    void onEnable() override;

private:
    platform::Sequence ringThenStop();
};

}  // namespace fivedays
