/*
 * Casts one ray from the eye per update and runs the object it hits through two tables: first the
 * pick-up chain, then the fixture checks. Both share the pickUp request: whichever handler acts on
 * it clears it, so a press spent on taking a thing isn't spent again on a fixture. Held items live
 * as flags in InventorySystem, paired through the item tables with a hand model here. The textBort
 * latch keeps prompts from being cleared again on each frame, and is reset whenever something is
 * offered. The description at the end registers the fields, partly by hand and partly from the
 * same tables.
 */
#include "interaction/pickupsystem.hpp"

#include "daycycle/balloonfillcontroller.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/fixturechecks.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/items.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/look_ray.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/types.hpp"
#include "platform/scene/describe.hpp"
#include "player/fpscontrollernew.hpp"
#include "weapons/checkshotgun.hpp"
#include "weapons/checkslingshot.hpp"

namespace fivedays {

using items::FixtureCheck;
using items::PickUpRow;
using items::Take;

void PickUpSystem::awake() {
    // From here on the field holds the layers to test instead of those to ignore, so this has to
    // run once before the first update, and later writes to layerMask must use the new meaning.
    layerMask = static_cast<int>(look::testedLayers(static_cast<unsigned>(layerMask)));
}

void PickUpSystem::update() {
    // Leaving here touches no state: button, prompts and a pending pickUp stay exactly as the
    // previous frame left them.
    if (look::blocked(playerTaken, player->require<FPSControllerNEW>())) return;
    const auto hit = look::cast(*SeeRay, static_cast<unsigned>(layerMask));
    if (!hit) {
        closeObjTexts();
        return;
    }
    platform::GameObject& object = *hit->gameObject;
    const PickUpRow* match = nullptr;
    // The first row that matches wins, so the order of the chain is the priority when an object
    // satisfies several tests.
    for (const PickUpRow& row : items::pickUpChain())
        if (row.test(object)) {
            match = &row;
            break;
        }
    if (match) {
        // Offering comes before taking because the take handlers switch off parts of what offer
        // has just shown; the other way round, the prompt of a taken thing would light up again.
        offer(*match);
        if (pickUp) take(*match, object);
    } else {
        // These two are hidden on each frame without a match, outside the textBort latch. The
        // fixture checks must therefore come afterwards, so that a fixture under the ray can show
        // them again in the same frame.
        pickUpButton->setActive(false);
        mittenRing->setActive(false);
        closeObjTexts();
    }
    useOnFixtures(object);

    // Resetting the latch on anything but a bare surface lets the next unmatched frame clear once
    // more. For example, a fixture lights its glow on frame 1 and textBort becomes false; on frame
    // 2 the ray hits nothing, closeObjTexts gets past its latch, clears the prompts and sets
    // textBort to true; on frame 3 it returns at once.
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

// A row may have no prompt, in which case the button and ring appear alone. Dropping textBort here
// arms closeObjTexts for the moment the ray moves away.
void PickUpSystem::offer(const PickUpRow& row) {
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (row.prompt) (this->*row.prompt)->setActive(true);
    textBort = false;
}

void PickUpSystem::useOnFixtures(platform::GameObject& hit) {
    // There is no early exit: all rows see the hit, so a later row can hide the button that an
    // earlier one showed. The order of the table therefore matters.
    for (const FixtureCheck& row : items::fixtureChecks()) check(row, hit);
}

namespace {
bool recognises(const look::Match& test, const platform::GameObject& hit) {
    // A match with empty text recognises nothing, whatever the object; the test itself is not
    // consulted.
    return !test.text.empty() && test(hit);
}
}  // namespace

void PickUpSystem::check(const FixtureCheck& row, platform::GameObject& hit) {
    // A row is out of play when its test fails or its optional condition refuses. It may still
    // hide the button and ring, if the object is one of those listed in elseHides.
    if (!recognises(row.test, hit) || (row.when && !row.when(*this))) {
        for (const look::Match& body : row.elseHides)
            if (recognises(body, hit)) hideButtonAndRing();
        return;
    }
    pickUpButton->setActive(true);
    mittenRing->setActive(true);
    if (row.glow) (this->*row.glow)->setActive(true);
    if (!pickUp) return;
    // The request is cleared before anything is done with it, so the rows checked after this one
    // find no press, even when this one ends in a hint for a missing item.
    pickUp = false;

    auto& inventory = gameController->require<InventorySystem>();
    const items::Held* held = nullptr;
    // Picks the first of the two accepted items whose inventory flag is set. With both flags up,
    // needs wins over orNeeds; with neither, held stays null.
    for (const items::Held* item : {row.needs, row.orNeeds})
        if (!held && item && inventory.*item->flag) held = item;
    // A row without needs skips this and works empty-handed. A row with needs must supply either a
    // without handler or a hint, because the hint pointer is followed unchecked when there is no
    // handler.
    if (row.needs && !held) {
        if (row.without)
            row.without(*this, hit);
        else
            showHint(*(this->*row.hint));
        return;
    }
    // Moves the item from hand to socket: hand model off, placed model on, inventory flag down. It
    // dereferences held, so a row with inPlace must also name the item it needs.
    if (row.inPlace) {
        (this->*held->pickUpHand)->setActive(false);
        (this->*row.inPlace)->setActive(true);
        dropObjectButton->setActive(false);
        hideButtonAndRing();
        inventory.*held->flag = false;
        play(PlaceObjects);
    }
    // Called without a null check, so each row needs an act. It runs after the item has left the
    // hand and before the object is destroyed or hidden, so it can still work on hit.
    row.act(*this, hit);
    if (row.collider == FixtureCheck::Collider::Destroyed) destroy(hit);
    if (row.collider == FixtureCheck::Collider::Hidden) hit.setActive(false);
}

// Toggles on gasvalveIsOn, which flips before the wait, so other code sees the new state while the
// animation is still playing. Turning off also stops the flame and the balloon's filling; turning
// on starts just the animation and the gas sound.
platform::Sequence PickUpSystem::TurnOnOffGasValve() {
    auto& valve = gasvalveInPlace->require<platform::anim::Animation>();
    if (gasvalveIsOn) {
        gasvalveIsOn = false;
        valve.play("TurnOffGas");
        flamethrower->setActive(false);
        gasSound->setActive(false);
        balloonFillController->StopFilling();
    } else {
        gasvalveIsOn = true;
        valve.play("TurnOnGas");
        gasSound->setActive(true);
    }
    co_await platform::wait(1);
    // This method lowers the busy flag but neither tests nor raises it, so whoever starts a turn
    // must do both to keep two turns from overlapping.
    gasvalveIsOnTimer = false;
}

void PickUpSystem::hideButtonAndRing() {
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
}

void PickUpSystem::take(const PickUpRow& row, platform::GameObject& hit) {
    // There is no default branch: a new Take kind without a case here would leave pickUp set, and
    // the request would come back on the next frame.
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
    // Must come before the new flag is raised: it deals with the item already in hand, and the new
    // one would otherwise be counted as that item.
    inventory.CheckInventory();
    // The tables store pointers to members, so one handler serves all held items: flag selects a
    // bool in InventorySystem, pickUpHand a model in this class.
    inventory.*row.item->flag = true;
    if (row.extra) row.extra(*this);
    // A reused thing is just switched off, so the same object can be shown again later; the others
    // are destroyed.
    if (row.take == Take::HeldReused)
        hit.setActive(false);
    else
        destroy(hit);
    (this->*row.item->pickUpHand)->setActive(true);
    // The item's own hook runs once its flag is set and its hand model is visible, whereas the
    // row's extra ran before the thing left the world.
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
    // Finding the lockpick is recorded on LockpickDoor instead of in the inventory, and the image
    // stands in for a hand model.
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
    // At one below kMostStones the stone is still taken and the count reaches the limit; at the
    // limit the stone stays in the world and the hint shows instead.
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
    // The shotgun is tested before the count, so a player without it gets the hint about the gun
    // even if the ammunition is also full. Both refusals leave the shell where it is.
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
    // The ticket's state is kept on the robot's script as a negative flag, so taking it means
    // setting false. The prompt is not hidden here; offer left textBort down, so closeObjTexts can
    // clear it once the ray moves on.
    ticketRobot->require<TicketRobotScript>().noTicket = false;
    ticketPick->setActive(true);
    mittenRing->setActive(false);
    play(this->*row.sound);
}

void PickUpSystem::closeTexts() {
    for (const auto& hint : items::hints()) (this->*hint.field)->setActive(false);
}

void PickUpSystem::closeObjTexts() {
    // Runs once per stretch: after the first clearing it returns until offer or a look at
    // something other than a bare surface lowers the latch.
    if (textBort) return;
    textBort = true;
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
    hidePrompts();
    // Registered by hand below instead of through the prompt table, so it is switched off
    // separately from hidePrompts.
    HotAirBalloonPartsText->setActive(false);
}

void PickUpSystem::showHint(platform::GameObject& hint) {
    // Clearing has to come first, since the hint to show may itself be in the table and would be
    // switched off again. The timer is restarted last, for the new hint.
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

namespace {
// A template so that it accepts whatever descriptor type the description below passes in.
template <class D>
void describeFixtures(D& d) {
    using P = PickUpSystem;
    d.field("PlaceObjects", &P::PlaceObjects)
        .field("LightFireSound", &P::LightFireSound)
        .field("safeLockedLjud", &P::safeLockedLjud)
        .field("buttonLjud", &P::buttonLjud)
        .field("waterFill", &P::waterFill)
        .field("DoorActivate", &P::DoorActivate)
        .field("CoinInMachine", &P::CoinInMachine)
        .field("ticketSound", &P::ticketSound)
        .field("BreakWoodSound", &P::BreakWoodSound)
        .field("Crow", &P::Crow)
        .field("gatefuseInPlace", &P::gatefuseInPlace)
        .field("fuseInPlace", &P::fuseInPlace)
        .field("Lamp", &P::Lamp)
        .field("MonitorScreen", &P::MonitorScreen)
        .field("gateOpenTexture", &P::gateOpenTexture)
        .field("gate", &P::gate)
        .field("gateLock", &P::gateLock)
        .field("gateUnlockedSound", &P::gateUnlockedSound)
        .field("escapeStop", &P::escapeStop)
        .field("escapeTrigger", &P::escapeTrigger)
        .field("FireplaceHolder", &P::FireplaceHolder)
        .field("Fire", &P::Fire)
        .field("firewoodInPlace", &P::firewoodInPlace)
        .field("firewoodInPlaceGlow", &P::firewoodInPlaceGlow)
        .field("bridgecrankInPlace", &P::bridgecrankInPlace)
        .field("bridge", &P::bridge)
        .field("bridgeIsDown", &P::bridgeIsDown)
        .field("bridgeSound", &P::bridgeSound)
        .field("bridgeCrankSound", &P::bridgeCrankSound)
        .field("safekeyInPlace", &P::safekeyInPlace)
        .field("vas1InPlace", &P::vas1InPlace)
        .field("vas2InPlace", &P::vas2InPlace)
        .field("shedDoor", &P::shedDoor)
        .field("pedistalLucka", &P::pedistalLucka)
        .field("gencableInPlace", &P::gencableInPlace)
        .field("gencableInPlaceGlow", &P::gencableInPlaceGlow)
        .field("coconutInPlace", &P::coconutInPlace)
        .field("giljotinTrigger_", &P::giljotinTrigger_)
        .field("weaponKeyInPlace", &P::weaponKeyInPlace)
        .field("weaponDoor", &P::weaponDoor)
        .field("Slingshot", &P::Slingshot)
        .field("ticketPaid", &P::ticketPaid)
        .field("Ticket", &P::Ticket)
        .field("electricSwitchInPlace", &P::electricSwitchInPlace)
        .field("trainKeyInPlace", &P::trainKeyInPlace)
        .field("acceleratorInPlace", &P::acceleratorInPlace)
        .field("trainDoors1", &P::trainDoors1)
        .field("trainDoors2", &P::trainDoors2)
        .field("tempCarveInTrain", &P::tempCarveInTrain)
        .field("gasvalveInPlace", &P::gasvalveInPlace)
        .field("propaneInPlace", &P::propaneInPlace)
        .field("balloonbox1InPlace", &P::balloonbox1InPlace)
        .field("balloonbox2InPlace", &P::balloonbox2InPlace)
        .field("balloonbox3InPlace", &P::balloonbox3InPlace)
        .field("gasvalveIsOn", &P::gasvalveIsOn)
        .field("gasvalveIsOnTimer", &P::gasvalveIsOnTimer)
        .field("gasSound", &P::gasSound)
        .field("flamethrower", &P::flamethrower)
        .field("balloonFillController", &P::balloonFillController)
        .field("haveCheckedWater", &P::haveCheckedWater)
        .field("haveCheckedVagga", &P::haveCheckedVagga)
        .field("vaggaSound", &P::vaggaSound)
        .field("vexandria", &P::vexandria)
        .field("NoElectricityText", &P::NoElectricityText)
        .field("cantStartGenYet", &P::cantStartGenYet);
}
}  // namespace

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
    describeFixtures(d);
    // Names and member pointers come from the tables that the handlers use, so a new row there is
    // registered without a change here. A field listed in a table should not also be added by hand
    // above.
    for (const items::Held& item : items::heldItems()) d.field(item.pickUpHandName, item.pickUpHand);
    for (const auto& prompt : items::itemPrompts()) d.field(prompt.name, prompt.field);
    for (const auto& hint : items::hints()) d.field(hint.name, hint.field);
    d.method("closeTexts", &PickUpSystem::closeTexts)
        .method("closeObjTexts", &PickUpSystem::closeObjTexts)
        .method("TurnOnOffGasValve", &PickUpSystem::TurnOnOffGasValve);
}

}  // namespace fivedays
