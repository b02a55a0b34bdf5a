#pragma once
#include "platform/scene/component.hpp"

namespace platform::audio {

// Where the game is heard from (on the player's camera). With several, the one enabled last
// wins; with none, 3D sources are heard at full level.
class AudioListener : public Component {
public:
    void onEnable() override;
};

}  // namespace platform::audio
