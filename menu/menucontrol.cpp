/*
 * Stages the title scenery. Awake places the two old enemies, starts the acting loop and then
 * decides from the settings which figures are visible. Each round of the loop plays the animations
 * in step and ends by moving the ghost girl to a random place.
 */
#include "menu/menucontrol.hpp"

#include "menu/enemypictures.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

namespace {
void moveTo(platform::GameObject& figure, const platform::GameObject& point) {
    figure.transform().setPosition(point.transform().position());
    figure.transform().setRotation(point.transform().rotation());
}
}  // namespace

void menuControl::awake() {
    // Resets the time scale, so the scenery runs at normal speed whatever value was set before.
    time().timeScale = 1;
    moveTo(*krolla, *krollaSP);
    moveTo(*granpa, *granpaSP);
    startLoop();
    // The first repeat comes only after 20 seconds, which is why startLoop is also called directly
    // above. A round waits 6.5 + 2 = 8.5 seconds in all, so it is over before the next begins.
    invokeRepeating([this] { startLoop(); }, kLoopSeconds, kLoopSeconds);
    if (game_mode::isPractice(settings())) {
        krolla->setActive(false);
        granpa->setActive(false);
    } else {
        showEnemyChoice(settings().getInt(keys::krollagrampsboth), *krolla, *granpa);
    }
    // The ghost girl's figure too shows whether she plays, before her option is first shown.
    const int ghostGirl = settings().getInt(keys::vexandriaOnOff);
    // Here 0 means shown and 1 hidden; any other value leaves the figure as the scene has it.
    if (ghostGirl == 0 || ghostGirl == 1) vexandria->setActive(ghostGirl == 0);
}

void menuControl::startLoop() {
    startSequence(MenuLooping());
}

platform::Sequence menuControl::MenuLooping() {
    krollaAnim->crossFade("idle");
    granpaAnim->crossFade("search");
    // The pose of both figures holds for this long before the old man fires.
    co_await platform::wait(6.5f);
    (*granpaAnim)["shootGun"].speed = 0.8f;
    // At speed 0.8 the clip takes 1.25 times its normal length; the speed is set first so that the
    // fade starts with it.
    granpaAnim->crossFade("shootGun");
    co_await platform::wait(2);
    krollaAnim->crossFade("Look");
    granpaAnim->crossFade("search");
    // The result must be 1 to 4, so the upper bound 5 has to be exclusive. Such small whole
    // numbers survive the trip through float unchanged.
    RandomVexandria = static_cast<float>(random().range(1, 5));
    moveVexandria(static_cast<int>(RandomVexandria));
}

void menuControl::moveVexandria(int place) {
    const platform::Handle<platform::GameObject>* places[] = {&vexandriaSP1, &vexandriaSP2, &vexandriaSP3,
                                                              &vexandriaSP4};
    // Places count from 1 and the table from 0, so place 3 picks vexandriaSP3. There is no range
    // check.
    moveTo(*vexandria, **places[place - 1]);
}

FIVEDAYS_DESCRIBE(menuControl, platform::Behaviour) {
    d.field("vexandria", &menuControl::vexandria)
        .field("krolla", &menuControl::krolla)
        .field("granpa", &menuControl::granpa)
        .field("krollaAnim", &menuControl::krollaAnim)
        .field("granpaAnim", &menuControl::granpaAnim)
        .field("krollaSP", &menuControl::krollaSP)
        .field("granpaSP", &menuControl::granpaSP)
        .field("vexandriaStartPoint", &menuControl::vexandriaStartPoint, platform::optional)
        .field("vexandriaSP1", &menuControl::vexandriaSP1)
        .field("vexandriaSP2", &menuControl::vexandriaSP2)
        .field("vexandriaSP3", &menuControl::vexandriaSP3)
        .field("vexandriaSP4", &menuControl::vexandriaSP4)
        .field("RandomVexandria", &menuControl::RandomVexandria)
        .method("startLoop", &menuControl::startLoop)
        .method("MenuLooping", &menuControl::MenuLooping);
}

}  // namespace fivedays
