#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::physics {
struct RaycastHit;
}

namespace fivedays {

class BalloonFillController;

namespace items {
struct PickUpRow;
struct FixtureCheck;
}  // namespace items

// The pick-up button's look ray. Every frame it looks straight ahead from the eye; while the ray
// rests on something that can be taken it shows the pick-up button, the centre ring and the
// thing's prompt, and when the button has been pressed it takes it: the item in hand is dropped,
// the thing leaves the world and its hand model shows. Prompts are cleared once the ray leaves
// for a bare surface or for nothing. What can be taken, in the order it is recognised, is the
// pick-up chain in interaction/items.cpp.
//
// The same ray then runs the fixture checks (interaction/fixturechecks.cpp): sockets, locks,
// machine buttons and places where the item in hand is used. Looking at one shows the button;
// pressing uses the item there, or shows a hint that says what is missing.
class PickUpSystem : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Clip = platform::AssetRef<platform::audio::AudioClip>;

    int layerMask = 0;      // in the scene: the layers the ray ignores; from awake on: the layers it tests
    Object gameController;  // carries InventorySystem, disableText, PedistalsController, CheckSlingshot, checkShotgun,
                            // granpaRestartReal
    Object player;          // carries FPSControllerNEW
    Object krolla, granpa;  // carry EnemyAIKrolla and EnemyAIGrandpa
    Object SeeRay;          // the eye: the ray starts at its position along its forward axis
    bool playerTaken = false;  // a caught sequence has the player: the routine does nothing
    Object pickUpButton, dropObjectButton, mittenRing;
    bool pickUp = false;           // the button's request, cleared by the handler that acts on it
    bool textBort = false;         // the prompts have been cleared since anything was offered
    bool somethingTextOK = false;  // the coconut's hint has been started (once per game scene)
    Clip plockaUppObject, pickUpTeddy, pickUpCoin, plockaUppCrowbar, ammoSound;
    Object LockpickHolder;  // carries LockpickDoor
    Object lockpickImage;

    // Hand models: the same objects as InventorySystem's <item>Hand.
    Object gatefuse, shotgun, teddy, matches, firewood, bridgecrank, planka, safekey, slingshot, vas, vas2, shedkey,
        padlockkey, gencable, coconut, weaponkey, coin, electricSwitch, trainKey, accelerator, doorActivator, crowbar,
        gasvalve, propane, balloonbox1, balloonbox2, balloonbox3;

    Object shotgunButton, slingshotButton;
    Object balloonbox1MarkPlace;
    Object ticketRobot;               // carries TicketRobotScript
    Object ticketPick;                // the ticket shown as taken
    Object ticketRoomDoor, navCarve;  // changed when the crowbar is taken from where it bars the door

    // Item prompts.
    Object gatefuseText, shotgunText, teddyText, matchesText, firewoodText, bridgecrankText, lockpickText, plankaText,
        safekeyText, slingshotText, stoneText, ammoText, vasText, shedkeyText, padlockkeyText, gencableText,
        coconutText, weaponkeyText, coinText, electricswitchText, trainkeyText, acceleratorText, dooractivatorText,
        trainTicketText, crowbarText, gasvalveText, propaneText, HotAirBalloonPartsText;
    // Outlines on the balloon's sockets, cleared with the prompts.
    Object balloonPart2_Glow, propaneTank_Glow, gasvalve_Glow, balloonPart3_Glow;
    // Hints (closeTexts hides them all).
    Object NeedBridgeCrankText, ItNotWorkText, NeedFuseText, NeedFirewoodText, NeedMatchesText, NeedSafekeyText,
        CantCarryMoreText, shotgunLoadedText, needShotgunText, NeedShedKeyText, NeedPadlockKeyText, someKindOfPedestal,
        needsToBeHeavier, somethingMissingHere, YouCanCutThingsText, barrelFullWaterText, VaseFullWaterText,
        DisgustingWaterText, OldCribText, NeedWeaponKeyText, someKindOfSensorText, NeedAcoinText, needTrainKeyText,
        needAcceleratorText, TrainNoPowerText, NeedCloseDoorsText, NeedCrowbarText, NeedGasValveText, NeedPropaneText,
        NeedHotAirBalloonPart2Text, NeedHotAirBalloonPart3Text, NeedMoreBallonPartsText, NeedTurnOnGasFirst;

    // ---- the fixtures -------------------------------------------------------------------------
    Clip PlaceObjects, LightFireSound, safeLockedLjud, buttonLjud, waterFill, DoorActivate, CoinInMachine, ticketSound,
        BreakWoodSound;
    Object Crow;  // guards the fireplace; leaves while the fire burns
    // The gate's panel: the fuse socket, the camera monitor and the gate it unlocks.
    Object gatefuseInPlace;
    bool fuseInPlace = false;
    Object Lamp, MonitorScreen;
    platform::AssetRef<platform::render::Texture> gateOpenTexture;
    Object gate, gateLock, gateUnlockedSound;
    Object escapeStop, escapeTrigger;
    Object FireplaceHolder;  // carries FireplaceTimer
    Object Fire, firewoodInPlace, firewoodInPlaceGlow;
    Object bridgecrankInPlace, bridge;
    bool bridgeIsDown = false;
    Object bridgeSound, bridgeCrankSound;
    Object safekeyInPlace;
    Object vas1InPlace, vas2InPlace;
    Object shedDoor, pedistalLucka;
    Object gencableInPlace, gencableInPlaceGlow;
    Object coconutInPlace, giljotinTrigger_;  // the second carries giljotinTrigger
    Object weaponKeyInPlace, weaponDoor, Slingshot;
    bool ticketPaid = false;
    Object Ticket;
    Object electricSwitchInPlace, trainKeyInPlace, acceleratorInPlace;
    Object trainDoors1, trainDoors2;  // carry OpenCloseTrainDoors and OpenCloseTrainDoors2
    Object tempCarveInTrain;
    Object gasvalveInPlace, propaneInPlace, balloonbox1InPlace, balloonbox2InPlace, balloonbox3InPlace;
    bool gasvalveIsOn = false;
    bool gasvalveIsOnTimer = false;  // a valve turn is under way
    Object gasSound, flamethrower;
    platform::Handle<BalloonFillController> balloonFillController;
    bool haveCheckedWater = false, haveCheckedVagga = false;
    Object vaggaSound;
    Object vexandria;  // carries EnemyAIVexandria
    Object NoElectricityText, cantStartGenYet;

    void awake() override;
    void update() override;

    // Turns the balloon's gas valve on or off; it can be turned again a second later.
    virtual platform::Sequence TurnOnOffGasValve();

    // Hides every hint (the open button calls it too before a hint of its own).
    void closeTexts();
    // Once per stretch of looking at nothing takeable: hides the button, the ring and the prompts.
    void closeObjTexts();
    // Shows a hint for the hint timer's 3 s, alone.
    void showHint(platform::GameObject& hint);

private:
    void offer(const items::PickUpRow& row);
    void useOnFixtures(platform::GameObject& hit);
    void check(const items::FixtureCheck& row, platform::GameObject& hit);
    void take(const items::PickUpRow& row, platform::GameObject& hit);
    void takeHeld(const items::PickUpRow& row, platform::GameObject& hit);
    void takeLockpick(const items::PickUpRow& row, platform::GameObject& hit);
    void takeStone(const items::PickUpRow& row, platform::GameObject& hit);
    void takeShell(const items::PickUpRow& row, platform::GameObject& hit);
    void takeTicket(const items::PickUpRow& row, platform::GameObject& hit);
    void hidePrompts();

public:
    // For the fixture checks.
    void play(const Clip& clip);
    void hideButtonAndRing();
};

}  // namespace fivedays
