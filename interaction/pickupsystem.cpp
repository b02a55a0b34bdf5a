#include "interaction/pickupsystem.hpp"

#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/items.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/look_ray.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/types.hpp"
#include "platform/scene/describe.hpp"
#include "player/fpscontrollernew.hpp"
#include "weapons/checkshotgun.hpp"
#include "weapons/checkslingshot.hpp"

namespace fivedays {

using items::PickUpRow;
using items::Take;

void PickUpSystem::awake() {
    layerMask = static_cast<int>(look::testedLayers(static_cast<unsigned>(layerMask)));
}

void PickUpSystem::update() {
    if (look::blocked(playerTaken, player->require<FPSControllerNEW>())) return;
    const auto hit = look::cast(*SeeRay, static_cast<unsigned>(layerMask));
    if (!hit) {
        closeObjTexts();
        return;
    }
    platform::GameObject& object = *hit->gameObject;
    const PickUpRow* match = nullptr;
    for (const PickUpRow& row : items::pickUpChain())
        if (row.test(object)) {
            match = &row;
            break;
        }
    if (match) {
        offer(*match);
        if (pickUp) take(*match, object);
    } else {
        pickUpButton->setActive(false);
        mittenRing->setActive(false);
        closeObjTexts();
    }

    // The checks for using the held item on fixtures (sockets, locks, machines) run here, on the
    // same hit; each may show the button again.

    if (!items::isBareSurface(object)) {
        textBort = false;
        return;
    }
    if (textBort) return;
    textBort = true;
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    hidePrompts();
    for (Object PickUpSystem::*hint :
         {&PickUpSystem::NeedHotAirBalloonPart2Text, &PickUpSystem::NeedHotAirBalloonPart3Text,
          &PickUpSystem::NeedMoreBallonPartsText, &PickUpSystem::NeedTurnOnGasFirst})
        (this->*hint)->setActive(false);
}

void PickUpSystem::offer(const PickUpRow& row) {
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (row.prompt) (this->*row.prompt)->setActive(true);
    textBort = false;
}

void PickUpSystem::take(const PickUpRow& row, platform::GameObject& hit) {
    switch (row.take) {
        case Take::Held:
        case Take::HeldReused:
            takeHeld(row, hit);
            break;
        case Take::Lockpick:
            takeLockpick(row, hit);
            break;
        case Take::Stone:
            takeStone(row, hit);
            break;
        case Take::Shell:
            takeShell(row, hit);
            break;
        case Take::Ticket:
            takeTicket(row, hit);
            break;
    }
}

void PickUpSystem::takeHeld(const PickUpRow& row, platform::GameObject& hit) {
    pickUp = false;
    auto& inventory = gameController->require<InventorySystem>();
    inventory.CheckInventory();
    inventory.*row.item->flag = true;
    if (row.extra) row.extra(*this);
    if (row.take == Take::HeldReused)
        hit.setActive(false);
    else
        destroy(hit);
    (this->*row.item->pickUpHand)->setActive(true);
    if (row.item->taken) row.item->taken(*this);
    dropObjectButton->setActive(true);
    if (row.prompt)
        (this->*row.prompt)->setActive(false);
    else
        vasText->setActive(false);  // the vases on the pedestals show the button and the ring only
    mittenRing->setActive(false);
    play(this->*row.sound);
}

// The lockpick, the stones, the shells and the ticket are not held: the item in hand stays.
void PickUpSystem::takeLockpick(const PickUpRow& row, platform::GameObject& hit) {
    pickUp = false;
    LockpickHolder->require<LockpickDoor>().haveFoundLockpick = true;
    pickUpButton->setActive(false);
    lockpickText->setActive(false);
    lockpickImage->setActive(true);
    destroy(hit);
    mittenRing->setActive(false);
    play(this->*row.sound);
}

void PickUpSystem::takeStone(const PickUpRow& row, platform::GameObject& hit) {
    pickUp = false;
    auto& slingshot = gameController->require<CheckSlingshot>();
    if (slingshot.HowMuchStones < CheckSlingshot::kMostStones) {
        slingshot.HowMuchStones += 1;
        destroy(hit);
        play(this->*row.sound);
    } else {
        showHint(*CantCarryMoreText);
    }
    stoneText->setActive(false);
    mittenRing->setActive(false);
}

void PickUpSystem::takeShell(const PickUpRow& row, platform::GameObject& hit) {
    pickUp = false;
    if (!gameController->require<InventorySystem>().handshotgun) {
        showHint(*needShotgunText);
    } else if (auto& shotgun = gameController->require<checkShotgun>();
               shotgun.HowMuchAmmo < checkShotgun::kMostShells) {
        shotgun.HowMuchAmmo += 1;
        destroy(hit);
        play(this->*row.sound);
    } else {
        showHint(*shotgunLoadedText);
    }
    ammoText->setActive(false);
    mittenRing->setActive(false);
}

void PickUpSystem::takeTicket(const PickUpRow& row, platform::GameObject& hit) {
    pickUp = false;
    destroy(hit);
    ticketRobot->require<TicketRobotScript>().noTicket = false;
    ticketPick->setActive(true);
    mittenRing->setActive(false);
    play(this->*row.sound);
}

void PickUpSystem::closeTexts() {
    for (const auto& hint : items::hints()) (this->*hint.field)->setActive(false);
}

void PickUpSystem::closeObjTexts() {
    if (textBort) return;
    textBort = true;
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    hidePrompts();
    HotAirBalloonPartsText->setActive(false);
}

void PickUpSystem::showHint(platform::GameObject& hint) {
    closeTexts();
    hint.setActive(true);
    gameController->require<disableText>().newText();
}

void PickUpSystem::hidePrompts() {
    for (const auto& prompt : items::itemPrompts()) (this->*prompt.field)->setActive(false);
}

void PickUpSystem::play(const Clip& clip) {
    require<platform::audio::AudioSource>().playOneShot(clip);
}

FIVEDAYS_DESCRIBE(PickUpSystem, platform::Behaviour) {
    d.field("layerMask", &PickUpSystem::layerMask)
        .field("gameController", &PickUpSystem::gameController)
        .field("player", &PickUpSystem::player)
        .field("krolla", &PickUpSystem::krolla)
        .field("granpa", &PickUpSystem::granpa)
        .field("SeeRay", &PickUpSystem::SeeRay)
        .field("playerTaken", &PickUpSystem::playerTaken)
        .field("pickUpButton", &PickUpSystem::pickUpButton)
        .field("dropObjectButton", &PickUpSystem::dropObjectButton)
        .field("mittenRing", &PickUpSystem::mittenRing)
        .field("pickUp", &PickUpSystem::pickUp)
        .field("textBort", &PickUpSystem::textBort)
        .field("somethingTextOK", &PickUpSystem::somethingTextOK)
        .field("plockaUppObject", &PickUpSystem::plockaUppObject)
        .field("pickUpTeddy", &PickUpSystem::pickUpTeddy)
        .field("pickUpCoin", &PickUpSystem::pickUpCoin)
        .field("plockaUppCrowbar", &PickUpSystem::plockaUppCrowbar)
        .field("ammoSound", &PickUpSystem::ammoSound)
        .field("LockpickHolder", &PickUpSystem::LockpickHolder)
        .field("lockpickImage", &PickUpSystem::lockpickImage)
        .field("shotgunButton", &PickUpSystem::shotgunButton)
        .field("slingshotButton", &PickUpSystem::slingshotButton)
        .field("balloonbox1MarkPlace", &PickUpSystem::balloonbox1MarkPlace)
        .field("ticketRobot", &PickUpSystem::ticketRobot)
        .field("ticketPick", &PickUpSystem::ticketPick)
        .field("ticketRoomDoor", &PickUpSystem::ticketRoomDoor)
        .field("navCarve", &PickUpSystem::navCarve)
        .field("HotAirBalloonPartsText", &PickUpSystem::HotAirBalloonPartsText);
    for (const items::Held& item : items::heldItems()) d.field(item.pickUpHandName, item.pickUpHand);
    for (const auto& prompt : items::itemPrompts()) d.field(prompt.name, prompt.field);
    for (const auto& hint : items::hints()) d.field(hint.name, hint.field);
    d.method("closeTexts", &PickUpSystem::closeTexts).method("closeObjTexts", &PickUpSystem::closeObjTexts);
}

}  // namespace fivedays
