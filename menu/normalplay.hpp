#pragma once
// Scenes the player comes back to put time and sound back to normal: a game left behind may have
// stopped time (its options screen), slowed it (a cut-scene), faded the sound out or paused it.
#include "platform/scene/component.hpp"

namespace fivedays {

enum class PausedAudio { Left, Resumed };

// Game time at its normal pace and the master volume full; paused audio resumed when asked.
void restoreNormalPlay(platform::World& world, PausedAudio paused);
// The master volume full and paused audio resumed, the time scale left as it is.
void soundBackOn(platform::World& world);

// The menu's reset when it is created: normal time and full volume.
class backToMenu : public platform::Behaviour {
public:
    void awake() override;
};

}  // namespace fivedays
