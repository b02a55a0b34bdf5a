#pragma once
#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::physics {
struct RaycastHit;
}

namespace fivedays {

namespace items {
struct PickUpRow;
}

// The pick-up button's look ray. Every frame it looks straight ahead from the eye; while the ray
// rests on something that can be taken it shows the pick-up button, the centre ring and the
// thing's prompt, and when the button has been pressed it takes it: the item in hand is dropped,
// the thing leaves the world and its hand model shows. Prompts are cleared once the ray leaves
// for a bare surface or for nothing. What can be taken, in the order it is recognised, is the
// pick-up chain in interaction/items.cpp.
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

    void awake() override;
    void update() override;

    // Hides every hint (the open button calls it too before a hint of its own).
    void closeTexts();
    // Once per stretch of looking at nothing takeable: hides the button, the ring and the prompts.
    void closeObjTexts();
    // Shows a hint for the hint timer's 3 s, alone.
    void showHint(platform::GameObject& hint);

private:
    void offer(const items::PickUpRow& row);
    void take(const items::PickUpRow& row, platform::GameObject& hit);
    void takeHeld(const items::PickUpRow& row, platform::GameObject& hit);
    void takeLockpick(const items::PickUpRow& row, platform::GameObject& hit);
    void takeStone(const items::PickUpRow& row, platform::GameObject& hit);
    void takeShell(const items::PickUpRow& row, platform::GameObject& hit);
    void takeTicket(const items::PickUpRow& row, platform::GameObject& hit);
    void hidePrompts();
    void play(const Clip& clip);
};

}  // namespace fivedays
