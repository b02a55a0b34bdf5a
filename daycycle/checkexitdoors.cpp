#include "daycycle/checkexitdoors.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(CheckExitDoors, platform::Behaviour) {
    d.field("trainHasPower", &CheckExitDoors::trainHasPower)
        .field("playerWon", &CheckExitDoors::playerWon)
        .method("ElectricTrainON", &CheckExitDoors::ElectricTrainON);
}

}  // namespace fivedays
