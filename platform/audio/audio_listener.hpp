#pragma once
#include "platform/scene/component.hpp"

namespace platform::audio {

// Where the game is heard from (on a camera). Only one listener counts: the game is heard from
// where it is seen, so of the live listeners the one on the live camera of highest depth (the
// picture on top); a listener without a live camera counts only when no camera has one; among
// equals the one that became live last. With none, 3D sources are heard at full level.
class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform::audio
