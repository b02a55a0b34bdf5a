#pragma once
// Where some items lie when the game scene starts: each component shows one of several prepared
// copies of its item (all hidden in the scene), drawn at random.
#include "platform/scene/component.hpp"

namespace fivedays {

// A key: one of three places.
class RandomKeyPlace : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> keyPlace1, keyPlace2, keyPlace3;
    int number = 0;  // the place drawn, 1 to 3
    void start() override;
};

// The crowbar: one of three places.
class RandomKofotPlace : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> kofotPlace1, kofotPlace2, kofotPlace3;
    int number = 0;
    void start() override;
};

// The propane tank: one of four places.
class RandomDunkPlace : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> dunkPlace1, dunkPlace2, dunkPlace3, dunkPlace4;
    int number = 0;
    void start() override;
};

}  // namespace fivedays
