#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The generator. Declared with what the open button uses.
class generatorController : public platform::Behaviour {
public:
    bool cableOK = false;  // the cable is in its socket
    bool generatorOn = false;
    // The start button: the generator runs once its cable is in.
    void startGenerator() { generatorOn = generatorOn || cableOK; }
};

}  // namespace fivedays
