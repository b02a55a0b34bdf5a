#include "daycycle/checkexitdoors.hpp"

#include "platform/scene/describe.hpp"

namespace fivedays {

FIVEDAYS_DESCRIBE(CheckExitDoors, platform::Behaviour) {
    d.field("trainHasPower", &CheckExitDoors::trainHasPower)
        .field("playerWon", &CheckExitDoors::playerWon)
        .field("trainKeyIsOK", &CheckExitDoors::trainKeyIsOK)
        .field("trainEscapeIsOn", &CheckExitDoors::trainEscapeIsOn)
        .method("ElectricTrainON", &CheckExitDoors::ElectricTrainON)
        .method("TrainKeyOK", &CheckExitDoors::TrainKeyOK)
        .method("CheckTrainEscape", &CheckExitDoors::CheckTrainEscape);
}

}  // namespace fivedays
