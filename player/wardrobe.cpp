/*
 * Runs the wardrobe as a cycle of shutting in and letting out. The trigger closes both doors,
 * slows the player and arms a watcher on each door. Each watcher then polls its own door and takes
 * the opening clip as the signal to release him, so whoever starts that clip needs to know nothing
 * about speeds, tags or the enemy. Opening one door plays the other's clip, which in turn sets off
 * the second watcher.
 */
#include "player/wardrobe.hpp"

#include "enemies/aifollow.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "player/fpscontrollernew.hpp"

namespace fivedays {

namespace {

constexpr float kInsideSpeed = 1;

void tellManiac(const platform::Handle<platform::GameObject>& nos, bool hiding) {
    // The handle is optional in the scene description, so a scene without this enemy skips the
    // call.
    if (nos) nos->require<AIfollow>().playerHiding = hiding;
}

}  // namespace

void triggerCloseGarderobdoor::onTriggerEnter(platform::physics::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    playerInLocker = true;
    doorButton->setActive(true);
    doorV->require<platform::anim::Animation>().play("VgarderobDoorClose");
    doorH->require<platform::anim::Animation>().play("HgarderobDoorClose");
    // Both flags are set because each watcher clears only its own when it lets the player out.
    doorV->require<IfgarderobDoorOpens>().doorsClosed = true;
    doorH->require<IfHgarderobDoorOpens>().doorsClosed = true;
    auto& controller = player->require<FPSControllerNEW>();
    controller.sidestepSpeed = kInsideSpeed;
    controller.forwardSpeed = kInsideSpeed;
    tellManiac(nos, true);
    doorV->setTag("garderobDoorV");
    doorH->setTag("garderobDoorH");
    world().system<platform::audio::AudioSystem>().playClipAtPoint(gardeDoorsClose, transform().position());
}

void WardrobeDoorWatcher::update() {
    // The clip plays for many frames; the flag lets only the first of them through, until the
    // trigger arms the watcher again.
    if (!doorsClosed || !ownDoor().require<platform::anim::Animation>().isPlaying(ownOpenClip())) return;
    doorsClosed = false;
    otherDoor().require<platform::anim::Animation>().play(otherOpenClip());
    doorV->setTag("Untagged");
    doorH->setTag("Untagged");
    tellManiac(nos, false);
    auto& controller = player->require<FPSControllerNEW>();
    // Fixed walking speeds, not the ones the player had when he stepped in.
    controller.sidestepSpeed = kOutSidestep;
    controller.forwardSpeed = kOutForward;
    doorButton->setActive(false);
    doorsOpened();
}

// Only the left door's watcher overrides this hook, so the sound is not doubled when both watchers
// run for one opening.
void IfgarderobDoorOpens::doorsOpened() {
    world().system<platform::audio::AudioSystem>().playClipAtPoint(gardeDoorsOpen, transform().position());
}

void garderobDoorButton::awake() {
    // Starting the left door's clip is enough: that door's watcher sees it and does the rest.
    btn1->require<platform::ui::Button>().onClick.addListener(
        *this, [this] { doorV->require<platform::anim::Animation>().play("VgarderobDoorOpen"); });
}

FIVEDAYS_DESCRIBE(triggerCloseGarderobdoor, platform::Behaviour) {
    d.field("doorV", &triggerCloseGarderobdoor::doorV)
        .field("doorH", &triggerCloseGarderobdoor::doorH)
        .field("playerInLocker", &triggerCloseGarderobdoor::playerInLocker)
        .field("doorButton", &triggerCloseGarderobdoor::doorButton)
        .field("nos", &triggerCloseGarderobdoor::nos, platform::optional)
        .field("player", &triggerCloseGarderobdoor::player)
        .field("gardeDoorsClose", &triggerCloseGarderobdoor::gardeDoorsClose);
}

FIVEDAYS_DESCRIBE_BASE(WardrobeDoorWatcher, platform::Behaviour) {
    d.field("doorButton", &WardrobeDoorWatcher::doorButton)
        .field("nos", &WardrobeDoorWatcher::nos, platform::optional)
        .field("doorV", &WardrobeDoorWatcher::doorV)
        .field("doorH", &WardrobeDoorWatcher::doorH)
        .field("player", &WardrobeDoorWatcher::player)
        .field("doorsClosed", &WardrobeDoorWatcher::doorsClosed);
}
FIVEDAYS_DESCRIBE(IfgarderobDoorOpens, WardrobeDoorWatcher) {
    d.field("gardeDoorH", &IfgarderobDoorOpens::gardeDoorH)
        .field("gardeDoorsOpen", &IfgarderobDoorOpens::gardeDoorsOpen);
}
FIVEDAYS_DESCRIBE(IfHgarderobDoorOpens, WardrobeDoorWatcher) {
    d.field("gardeDoorV", &IfHgarderobDoorOpens::gardeDoorV);
}

FIVEDAYS_DESCRIBE(garderobDoorButton, platform::Behaviour) {
    d.field("doorV", &garderobDoorButton::doorV).field("btn1", &garderobDoorButton::btn1);
}

}  // namespace fivedays
