#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The two pedestals that a filled vase weighs down. Declared with the vase flags the held items
// read and write; the pedestals' own behaviour comes with the puzzles.
class PedistalsController : public platform::Behaviour {
public:
    bool vas1InPlace = false, vas2InPlace = false;  // a vase stands on pedestal 1 / 2
    bool vas1Water = false, vas2Water = false;      // vase 1 / 2 holds water
};

}  // namespace fivedays
