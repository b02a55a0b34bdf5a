#pragma once
#include "platform/animation/animation.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The title scenery: the old woman and the old man act a 20 s loop at their start points, the
// ghost girl moves between her four places, and only the enemies the game mode plays are shown
// (the ghost girl by "vexandriaOnOff" as well).
class menuControl : public platform::Behaviour {
public:
    static constexpr float kLoopSeconds = 20;

    platform::Handle<platform::GameObject> vexandria;
    platform::Handle<platform::GameObject> krolla;
    platform::Handle<platform::GameObject> granpa;
    platform::Handle<platform::anim::Animation> krollaAnim;
    platform::Handle<platform::anim::Animation> granpaAnim;
    platform::Handle<platform::GameObject> krollaSP;
    platform::Handle<platform::GameObject> granpaSP;
    platform::Handle<platform::GameObject> vexandriaStartPoint;  // not used
    platform::Handle<platform::GameObject> vexandriaSP1;
    platform::Handle<platform::GameObject> vexandriaSP2;
    platform::Handle<platform::GameObject> vexandriaSP3;
    platform::Handle<platform::GameObject> vexandriaSP4;
    float RandomVexandria = 0;  // the ghost girl's place last chosen, 1..4

    void awake() override;
    void startLoop();
    platform::Sequence MenuLooping();

private:
    void moveVexandria(int place);
};

}  // namespace fivedays
