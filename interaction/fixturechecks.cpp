/*
 * Decides what happens when the player uses something fixed in the world, such as a lock, a
 * pedestal or a lever. A table pairs each fixture's name or tag with the item it needs, the object
 * to show in place, and the functions to run with or without that item. Those functions get the
 * PickUpSystem and the object that was hit, and record progress in flags there or on the game
 * controller's components. Later fixtures read these flags, so the fuse comes before the monitor
 * button, the coin before the ticket and the gas before the burner.
 */
#include "interaction/fixturechecks.hpp"

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/fireplacetimer.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/giljotintrigger.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pedistalscontroller.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"

namespace fivedays::items {

namespace {

using Pick = PickUpSystem;
using platform::GameObject;
using C = FixtureCheck::Collider;

constexpr platform::Color kGreen{0, 1, 0, 1};

// This lookup and the two after it return references to the live components on the game
// controller, so a write through them is seen by everything else that uses the component.
InventorySystem& inventory(Pick& p) {
    return p.gameController->require<InventorySystem>();
}
PedistalsController& pedestals(Pick& p) {
    return p.gameController->require<PedistalsController>();
}
CheckExitDoors& exits(Pick& p) {
    return p.gameController->require<CheckExitDoors>();
}
// A fixture's clips sit on the part the ray hits or on the object that holds its parts.
void playClip(GameObject& on, std::string_view clip) {
    platform::Handle<platform::anim::Animation>(on.getComponentInParent<platform::anim::Animation>())->play(clip);
}
// A lock or a board that was held in place drops off under physics.
void dropOff(GameObject& thing) {
    // Forces and gravity do not move a kinematic body; clearing the flag lets the thing fall. It
    // needs a Rigidbody for this.
    thing.require<platform::physics::Rigidbody>().isKinematic = false;
}

// ---- the gate ------------------------------------------------------------------------------------

bool generatorOn(Pick& p) {
    return p.gameController->require<generatorController>().generatorOn;
}

// Only records the fuse. The gate does not react until the monitor button is pressed, which tests
// this flag first.
void fusePlaced(Pick& p, GameObject&) {
    p.fuseInPlace = true;
}

// With the fuse in and the generator running the monitor shows the gate unlocked, the gate opens
// a crack and its lock falls open; the open button then opens it for good.
void cameraMonitorButton(Pick& p, GameObject& hit) {
    // The clip and the click come before the tests, so the button answers even when it then
    // refuses.
    playClip(hit, "PressCamButton");
    p.play(p.buttonLjud);
    // The fuse is tested before the power: with neither, the player sees ItNotWorkText, and
    // NoElectricityText only once the fuse is in.
    if (!p.fuseInPlace) return p.showHint(*p.ItNotWorkText);
    if (!generatorOn(p)) return p.showHint(*p.NoElectricityText);
    p.escapeStop->setActive(false);
    p.escapeTrigger->setActive(true);
    p.Lamp->require<platform::render::Renderer>().material(0).setColor(kGreen);
    p.MonitorScreen->require<platform::render::Renderer>().material(0).mainTexture = p.gateOpenTexture.asset;
    playClip(*p.gate, "GrindOpenLittle");
    p.gateUnlockedSound->setActive(true);
    // The gate is tagged as closed although the clip has just moved it a little: it is unlocked
    // but does not yet count as open.
    p.gate->setTag("gateclosed");
    playClip(*p.gateLock, "GrindUnLocked");
}

void cablePlaced(Pick& p, GameObject&) {
    // Passes the news on to the generator's own component, which keeps the cable state; the
    // pick-up system holds no flag for it here.
    p.gameController->require<generatorController>().cableOK = true;
    p.gencableInPlaceGlow->setActive(false);
}

// Builds its hint by hand, since it also has to take cantStartGenYet away. newText only restarts
// the 3 s count and shows nothing, so the text must be switched on here as well.
void noCable(Pick& p, GameObject&) {
    p.closeTexts();
    p.cantStartGenYet->setActive(false);
    p.somethingMissingHere->setActive(true);
    p.gameController->require<disableText>().newText();
}

// ---- the bridge and the fireplace ---------------------------------------------------------------

bool bridgeIsUp(const Pick& p) {
    // The condition of the "BridgeCrankInPlace" row. lowerBridge sets the flag it reads, so it
    // holds only until the crank has been used.
    return !p.bridgeIsDown;
}

void lowerBridge(Pick& p, GameObject&) {
    p.bridgeIsDown = true;
    p.hideButtonAndRing();
    // The crank and the bridge carry separate clips and sounds, and all four are started together
    // so that they run side by side.
    p.bridgecrankInPlace->require<platform::anim::Animation>().crossFade("BridgeCrankAnim");
    p.bridge->require<platform::anim::Animation>().crossFade("BryggaNer");
    p.bridgeSound->setActive(true);
    p.bridgeCrankSound->setActive(true);
}

// Puts out the glow that noFirewood switches on when the player comes without the wood.
void firewoodPlaced(Pick& p, GameObject&) {
    p.firewoodInPlaceGlow->setActive(false);
}

void noFirewood(Pick& p, GameObject&) {
    p.showHint(*p.NeedFirewoodText);
    p.firewoodInPlaceGlow->setActive(true);
}

// The matches stay in hand.
void lightFire(Pick& p, GameObject&) {
    // The flag is the fire's state for FireplaceTimer, while the Fire object is switched on
    // separately. Both are needed: neither line sets the other.
    p.FireplaceHolder->require<FireplaceTimer>().fireIsStarted = true;
    p.Fire->setActive(true);
    p.Crow->setActive(false);
    p.play(p.LightFireSound);
}

// ---- keys and locks -----------------------------------------------------------------------------

void safeKeyPlaced(Pick& p, GameObject&) {
    inventory(p).safeUnlocked();
}

void noSafeKey(Pick& p, GameObject&) {
    if (p.safekeyInPlace->activeSelf()) return;  // the key is in: the door opens by itself
    p.showHint(*p.NeedSafekeyText);
    p.play(p.safeLockedLjud);
}

// The keys of the shed and the pedestal stay in hand.
void openShedLock(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    p.play(p.PlaceObjects);
    dropOff(hit);
    // The new name no longer equals the "ShedLock" of the table row, so the fallen lock is not
    // taken for a locked one. The other handlers that rename hit do it for the same effect.
    hit.setName("ShedLockOpen");
    // Moves the door from locked to merely closed; it still has to be opened.
    p.shedDoor->setTag("innerdoorclosed");
}

void openPedestalLock(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    p.play(p.PlaceObjects);
    dropOff(hit);
    hit.setName("PedistalLockOpen");
    // The hatch is a separate object from its lock and shows by its name, not by a tag, that it
    // may now be opened.
    p.pedistalLucka->setName("PedistalLuckaUnlocked");
}

// The key frees two things at once: the slingshot gets its tag and the locker door its unlocked
// name.
void weaponKeyPlaced(Pick& p, GameObject&) {
    p.Slingshot->setTag("slingshot");
    p.weaponDoor->setName("WeapondoorUnlocked");
}

void noWeaponKey(Pick& p, GameObject&) {
    p.showHint(*p.NeedWeaponKeyText);
    p.play(p.safeLockedLjud);
}

// ---- the pedestals, the barrel and the moat --------------------------------------------------------

// An empty vase is too light to press its pedestal down.
void vas1Placed(Pick& p, GameObject&) {
    // The vase counts as in place whether full or empty; water only decides the hint. An empty one
    // sets vas1InPlace and shows needsToBeHeavier, a full one just sets the flag.
    pedestals(p).vas1InPlace = true;
    if (!pedestals(p).vas1Water) p.showHint(*p.needsToBeHeavier);
}
void vas2Placed(Pick& p, GameObject&) {
    pedestals(p).vas2InPlace = true;
    if (!pedestals(p).vas2Water) p.showHint(*p.needsToBeHeavier);
}
// The pedestal's collider stays after the vase is placed, so it can still be hit with empty hands.
// The flag test keeps the hint from showing then.
void noVas1(Pick& p, GameObject&) {
    if (!pedestals(p).vas1InPlace) p.showHint(*p.someKindOfPedestal);
}
void noVas2(Pick& p, GameObject&) {
    if (!pedestals(p).vas2InPlace) p.showHint(*p.someKindOfPedestal);
}

void fillVase(Pick& p, GameObject&) {
    p.hideButtonAndRing();
    auto& vases = pedestals(p);
    // The row accepts either vase, so when handvas is false the one in hand is the second. The
    // reference matters: the water must be written to the pedestals' component, where vas1Placed
    // and vas2Placed read it.
    bool& water = inventory(p).handvas ? vases.vas1Water : vases.vas2Water;
    // A vase that is already full gives no sound and no hint; only the button and ring have gone.
    if (water) return;
    water = true;
    p.play(p.waterFill);
    p.showHint(*p.VaseFullWaterText);
}

// Holds until tryMoat has run once, whichever vase was in hand then. waterFromVallgrav has a guard
// of its own, so its warning would not start twice in any case.
bool moatNotTried(const Pick& p) {
    return !p.haveCheckedWater;
}

void tryMoat(Pick& p, GameObject&) {
    p.hideButtonAndRing();
    p.gameController->require<disableText>().waterFromVallgrav();
    p.haveCheckedWater = true;
}

// The crib rocks once, and never once the teddy lies in it.
bool cribNotSeen(const Pick& p) {
    return !p.vexandria->require<EnemyAIVexandria>().teddyInVagga && !p.haveCheckedVagga;
}

void rockCrib(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    // cribNotSeen reads this flag, so the crib's row stops applying after the first look, even if
    // the teddy is never laid in it.
    p.haveCheckedVagga = true;
    playClip(hit, "Vaggan");
    p.vaggaSound->setActive(true);
    p.showHint(*p.OldCribText);
}

// ---- the guillotine ------------------------------------------------------------------------------

void coconutPlaced(Pick& p, GameObject&) {
    // The guillotine's trigger keeps this state itself, so the coconut is reported to its
    // component.
    p.giljotinTrigger_->require<giljotinTrigger>().coconutInPlace = true;
}

// ---- the station ---------------------------------------------------------------------------------

// The door activator stays in hand; from now on the train doors answer their buttons and the
// enemies open them too.
void activateTrainDoors(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    p.play(p.DoorActivate);
    p.trainDoors1->require<platform::anim::Animation>().play("TrainPairOpen");
    p.trainDoors2->require<platform::anim::Animation>().play("TrainPairOpen2");
    // The two door pairs have different component types, so each needs its own line; a change to
    // one pair usually belongs in the other too.
    p.trainDoors1->require<OpenCloseTrainDoors>().krolla_granpaCanOpen = true;
    p.trainDoors2->require<OpenCloseTrainDoors2>().krolla_granpaCanOpen = true;
    p.ticketRobot->require<TicketRobotScript>().AfterDoorsActivated = true;
    p.tempCarveInTrain->setActive(false);
    hit.setName("ActivateDoorsOK");
}

void payCoin(Pick& p, GameObject& hit) {
    p.ticketPaid = true;
    p.coin->setActive(false);
    p.dropObjectButton->setActive(false);
    p.hideButtonAndRing();
    // The coin is used up, unlike the keys that stay in hand. Its row names no object to show in
    // place, so the coin, the drop button and the inventory flag are all cleared here; without
    // this line the inventory would still count the coin as held.
    inventory(p).handcoin = false;
    p.play(p.CoinInMachine);
    hit.setName("CoinInputOK");
}

// Before payment the button clicks, shows a hint and keeps its name, so it can be pressed again.
// After payCoin has set ticketPaid, one press shows the ticket and renames the button, which ends
// its part in the table.
void ticketButton(Pick& p, GameObject& hit) {
    if (!p.ticketPaid) {
        p.closeTexts();
        p.ItNotWorkText->setActive(true);
        p.play(p.buttonLjud);
        p.gameController->require<disableText>().newText();
        return;
    }
    p.hideButtonAndRing();
    p.Ticket->setActive(true);
    p.play(p.buttonLjud);
    p.play(p.ticketSound);
    hit.setName("Subway_TicketAutomatButtonOK");
}

void trainKeyPlaced(Pick& p, GameObject&) {
    exits(p).TrainKeyOK();
}

// One open pair is enough to hold the train back, so both must be shut before the lever works.
bool eitherTrainPairOpen(Pick& p) {
    return p.trainDoors1->require<OpenCloseTrainDoors>().DoorOpen ||
           p.trainDoors2->require<OpenCloseTrainDoors2>().DoorOpen;
}

// The placed lever refuses, in this order: no power, no key, doors open.
void pushAccelerator(Pick& p, GameObject& hit) {
    auto& train = exits(p);
    // Each refusal returns before the lever is renamed, so it can be tried again. With power and
    // key but the second door pair open, the first two tests pass and the third shows
    // NeedCloseDoorsText.
    if (!train.trainHasPower) return p.showHint(*p.TrainNoPowerText);
    if (!train.trainKeyIsOK) return p.showHint(*p.needTrainKeyText);
    if (eitherTrainPairOpen(p)) return p.showHint(*p.NeedCloseDoorsText);
    train.CheckTrainEscape();
    p.dropObjectButton->setActive(false);
    p.hideButtonAndRing();
    p.play(p.PlaceObjects);
    hit.setName("Accelerator_Forward");
}

// ---- the crowbar ---------------------------------------------------------------------------------

void breakBoard(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    p.play(p.BreakWoodSound);
    // The board falls under physics, while the box lock below breaks by a clip on itself or its
    // holder; an object moved from one handler to the other needs the matching component.
    dropOff(hit);
    hit.setName("BlockSkivaOK");
}

void breakBoxLock(Pick& p, GameObject& hit) {
    p.hideButtonAndRing();
    playClip(hit, "BreakWoodLock");
    p.play(p.BreakWoodSound);
    hit.setName("BreakBoxLockOK");
}

// ---- the balloon ---------------------------------------------------------------------------------

void basketPlaced(Pick& p, GameObject&) {
    p.balloonbox1MarkPlace->setActive(false);
}
// An empty action for rows where showing the placed object is enough, as with the electric switch.
// The basket's row also uses it for the case without the item, so no hint appears there.
void nothing(Pick&, GameObject&) {}

// This and the three functions after it put out the same glow that their own row names in its glow
// column; the two must be kept in step.
void part2Placed(Pick& p, GameObject&) {
    p.balloonPart2_Glow->setActive(false);
}
void propanePlaced(Pick& p, GameObject&) {
    p.propaneTank_Glow->setActive(false);
}
void valvePlaced(Pick& p, GameObject&) {
    p.gasvalve_Glow->setActive(false);
}
void part3Placed(Pick& p, GameObject&) {
    p.balloonPart3_Glow->setActive(false);
}

void turnValve(Pick& p, GameObject&) {
    // The placed part's active state is itself the record that it has been mounted, so no separate
    // flag is read.
    if (!p.balloonbox2InPlace->activeSelf()) return p.showHint(*p.NeedMoreBallonPartsText);
    if (p.gasvalveIsOnTimer) return;
    // Set before the sequence starts, so another turn is ignored for as long as the flag stays
    // true.
    p.gasvalveIsOnTimer = true;
    p.startSequence(p.TurnOnOffGasValve());
}

// The matches stay in hand.
void lightBurner(Pick& p, GameObject&) {
    // Asks for gasvalveIsOn, not gasvalveIsOnTimer: the timer flag only says that the valve's
    // sequence has been started. Without gas the flame stays off and the balloon does not start
    // filling.
    if (!p.gasvalveIsOn) return p.showHint(*p.NeedTurnOnGasFirst);
    p.flamethrower->setActive(true);
    p.balloonFillController->StartFilling();
}

// ---- the table -----------------------------------------------------------------------------------

using look::name;
using look::tag;
// Used by the one row that has no item, action or hint and only carries a list of things to hide
// on: locked inner doors and the floor.
constexpr look::Match kNone{};

// Shortens the table's item columns. The rows keep the address, so what heldItem returns must live
// as long as the table does.
const Held* I(std::string_view flag) {
    return &heldItem(flag);
}

// clang-format off
// test, when, needs, orNeeds, shown in place, collider, act, hint, without, glow, else hides on
const std::array kChecks = {
    FixtureCheck{name("BridgeCrankColl"), nullptr, I("handbridgecrank"), nullptr, &Pick::bridgecrankInPlace, C::Destroyed, nothing, &Pick::NeedBridgeCrankText, nullptr, nullptr, {name("Stolpe")}},
    FixtureCheck{name("BridgeCrankInPlace"), bridgeIsUp, nullptr, nullptr, nullptr, C::Stays, lowerBridge, nullptr, nullptr, nullptr, {}},
    FixtureCheck{name("FusePlaceColl"), nullptr, I("handgatefuse"), nullptr, &Pick::gatefuseInPlace, C::Destroyed, fusePlaced, &Pick::NeedFuseText, nullptr, nullptr, {}},
    FixtureCheck{name("CamMonitorButton"), nullptr, nullptr, nullptr, nullptr, C::Stays, cameraMonitorButton, nullptr, nullptr, nullptr, {name("CamMonitor")}},
    FixtureCheck{name("FirewoodPlaceColl"), nullptr, I("handfirewood"), nullptr, &Pick::firewoodInPlace, C::Destroyed, firewoodPlaced, nullptr, noFirewood, nullptr, {name("PL2_Fireplace.002")}},
    FixtureCheck{name("FirewoodInPlace"), nullptr, I("handmatches"), nullptr, nullptr, C::Stays, lightFire, &Pick::NeedMatchesText, nullptr, nullptr, {name("PL2_Fireplace.002")}},
    FixtureCheck{name("Safedoor"), nullptr, I("handsafekey"), nullptr, &Pick::safekeyInPlace, C::Stays, safeKeyPlaced, nullptr, noSafeKey, nullptr, {name("Safe")}},
    FixtureCheck{name("ShedLock"), nullptr, I("handshedkey"), nullptr, nullptr, C::Stays, openShedLock, &Pick::NeedShedKeyText, nullptr, nullptr, {}},
    FixtureCheck{kNone, nullptr, nullptr, nullptr, nullptr, C::Stays, nullptr, nullptr, nullptr, nullptr, {tag("innerdoorlocked"), tag("floor")}},
    FixtureCheck{name("PedistalLock"), nullptr, I("handpadlockkey"), nullptr, nullptr, C::Stays, openPedestalLock, &Pick::NeedPadlockKeyText, nullptr, nullptr, {name("PedistalObjectHolder"), name("PedistalLucka"), tag("grus")}},
    FixtureCheck{name("PedColl1"), nullptr, I("handvas"), nullptr, &Pick::vas1InPlace, C::Stays, vas1Placed, nullptr, noVas1, nullptr, {name("Pedistal1")}},
    FixtureCheck{name("PedColl2"), nullptr, I("handvas2"), nullptr, &Pick::vas2InPlace, C::Stays, vas2Placed, nullptr, noVas2, nullptr, {name("Pedistal1")}},
    FixtureCheck{name("GeneratorCable_InPlaceCollider"), nullptr, I("handgencable"), nullptr, &Pick::gencableInPlace, C::Hidden, cablePlaced, nullptr, noCable, nullptr, {name("Generator")}},
    FixtureCheck{tag("giljocutarea"), nullptr, I("handcoconut"), nullptr, &Pick::coconutInPlace, C::Hidden, coconutPlaced, &Pick::YouCanCutThingsText, nullptr, nullptr, {name("Giljotin")}},
    FixtureCheck{tag("water"), nullptr, I("handvas"), I("handvas2"), nullptr, C::Stays, fillVase, &Pick::barrelFullWaterText, nullptr, nullptr, {name("Tunna")}},
    FixtureCheck{name("VallgravWater"), moatNotTried, I("handvas"), I("handvas2"), nullptr, C::Stays, tryMoat, &Pick::DisgustingWaterText, nullptr, nullptr, {}},
    FixtureCheck{name("Vagga"), cribNotSeen, nullptr, nullptr, nullptr, C::Stays, rockCrib, nullptr, nullptr, nullptr, {}},
    FixtureCheck{name("WeaponDoor"), nullptr, I("handweaponkey"), nullptr, &Pick::weaponKeyInPlace, C::Stays, weaponKeyPlaced, nullptr, noWeaponKey, nullptr, {name("WeaponLocker")}},
    FixtureCheck{name("ActivateDoors"), nullptr, I("handdooractivator"), nullptr, nullptr, C::Stays, activateTrainDoors, &Pick::someKindOfSensorText, nullptr, nullptr, {name("Subway_Train")}},
    FixtureCheck{name("CoinInput"), nullptr, I("handcoin"), nullptr, nullptr, C::Stays, payCoin, &Pick::NeedAcoinText, nullptr, nullptr, {name("Subway_TicketAutomat")}},
    FixtureCheck{name("Subway_TicketAutomatButton"), nullptr, nullptr, nullptr, nullptr, C::Stays, ticketButton, nullptr, nullptr, nullptr, {name("Subway_TicketAutomat")}},
    FixtureCheck{name("ElectricSwitchPlace"), nullptr, I("handelectricswitch"), nullptr, &Pick::electricSwitchInPlace, C::Hidden, nothing, &Pick::somethingMissingHere, nullptr, nullptr, {name("Subway_ElectricityBox")}},
    FixtureCheck{name("TrainKeyPlace"), nullptr, I("handtrainkey"), nullptr, &Pick::trainKeyInPlace, C::Hidden, trainKeyPlaced, &Pick::needTrainKeyText, nullptr, nullptr, {name("Subway_Train")}},
    FixtureCheck{name("AcceleratorPlace"), nullptr, I("handaccelerator"), nullptr, &Pick::acceleratorInPlace, C::Hidden, nothing, &Pick::needAcceleratorText, nullptr, nullptr, {name("Subway_Train")}},
    FixtureCheck{name("Accelerator_InPlace"), nullptr, nullptr, nullptr, nullptr, C::Stays, pushAccelerator, nullptr, nullptr, nullptr, {name("Subway_Train")}},
    FixtureCheck{name("BlockSkiva"), nullptr, I("handcrowbar"), nullptr, nullptr, C::Stays, breakBoard, &Pick::NeedCrowbarText, nullptr, nullptr, {tag("floor")}},
    FixtureCheck{name("BreakBoxLock"), nullptr, I("handcrowbar"), nullptr, nullptr, C::Stays, breakBoxLock, &Pick::NeedCrowbarText, nullptr, nullptr, {tag("floor")}},
    FixtureCheck{name("PlaceKorgHere"), nullptr, I("handballoonbox1"), nullptr, &Pick::balloonbox1InPlace, C::Stays, basketPlaced, nullptr, nothing, nullptr, {tag("floor"), tag("grus")}},
    FixtureCheck{name("AirballonPart2_Collider"), nullptr, I("handballoonbox2"), nullptr, &Pick::balloonbox2InPlace, C::Hidden, part2Placed, &Pick::NeedHotAirBalloonPart2Text, nullptr, &Pick::balloonPart2_Glow, {name("AirballonPart1_InPlace")}},
    FixtureCheck{name("PropaneTank_Collider"), nullptr, I("handpropane"), nullptr, &Pick::propaneInPlace, C::Hidden, propanePlaced, &Pick::NeedPropaneText, nullptr, &Pick::propaneTank_Glow, {name("AirballonPart1_InPlace")}},
    FixtureCheck{name("GasValve_Collider"), nullptr, I("handgasvalve"), nullptr, &Pick::gasvalveInPlace, C::Hidden, valvePlaced, &Pick::NeedGasValveText, nullptr, &Pick::gasvalve_Glow, {name("AirballonPart1_InPlace")}},
    FixtureCheck{name("BalloonCollider"), nullptr, I("handballoonbox3"), nullptr, &Pick::balloonbox3InPlace, C::Hidden, part3Placed, &Pick::NeedHotAirBalloonPart3Text, nullptr, &Pick::balloonPart3_Glow, {name("AirballonPart1_InPlace")}},
    FixtureCheck{name("GasValve_InPlace"), nullptr, nullptr, nullptr, nullptr, C::Stays, turnValve, nullptr, nullptr, nullptr, {}},
    FixtureCheck{name("TurnOnFlameCollider"), nullptr, I("handmatches"), nullptr, nullptr, C::Stays, lightBurner, &Pick::NeedMatchesText, nullptr, nullptr, {}},
};
// clang-format on

}  // namespace

// Hands out a view of the table in its written order, without copying; the table is static, so the
// view stays valid while the program runs. In the "FusePlaceColl" row, for example, handgatefuse
// is the item, gatefuseInPlace the object to show, fusePlaced the action and NeedFuseText the
// hint. A row that needs an item has either a hint or a function for the case without it, never
// both, and a new row should keep to that.
std::span<const FixtureCheck> fixtureChecks() {
    return kChecks;
}

}  // namespace fivedays::items
