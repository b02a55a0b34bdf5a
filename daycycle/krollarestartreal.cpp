#include "daycycle/krollarestartreal.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(krollaRestartReal, platform::Behaviour) {
    d.field("playerDead", &krollaRestartReal::playerDead)
        .field("krollaRagdollSpawn", &krollaRestartReal::krollaRagdollSpawn)
        .field("KrollaIsStunned", &krollaRestartReal::KrollaIsStunned)
        .field("stunnedTimer", &krollaRestartReal::stunnedTimer);
}

}  // namespace fivedays
