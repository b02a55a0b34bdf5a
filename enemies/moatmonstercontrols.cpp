#include "enemies/moatmonstercontrols.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(MoatMonsterControls, platform::Behaviour) {
    d.field("huntPlayer", &MoatMonsterControls::huntPlayer);
}

}  // namespace fivedays
