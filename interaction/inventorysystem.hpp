#pragma once
#include "platform/scene/component.hpp"

namespace platform::physics {
class Rigidbody;
}

namespace fivedays {

// The one item the player carries in hand, and the only place that drops it again: one hand flag
// per item (at most one is set), its hand model in front of the camera, and its drop template,
// copied in front of the player to fall under physics. The items, in the order they are dropped,
// are the table in interaction/items.cpp.
class InventorySystem : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object gameController;  // carries PedistalsController
    Object krolla, granpa;  // carry EnemyAIKrolla and EnemyAIGrandpa
    Object dropObjectButton;
    Object dropPoint;  // a dropped copy starts at its position, with its rotation
    Object pickUpButton, mittenRing;
    float dropForce = 0;          // the push along a dropped copy's own forward axis, for one physics step
    Object plankaInPlace;         // the plank in its final place: hidden when the game starts
    Object safeDoor;              // renamed when the safe unlocks, so the open button knows it
    Object balloonbox1MarkPlace;  // where the basket goes: shown only while the basket is in hand
    Object shotgunButton, slingshotButton;

    // Hand flags (run-time state, all false at the start).
    bool handgatefuse = false, handshotgun = false, handteddy = false, handmatches = false, handfirewood = false,
         handbridgecrank = false, handplanka = false, handsafekey = false, handslingshot = false, handvas = false,
         handvas2 = false, handshedkey = false, handpadlockkey = false, handgencable = false, handcoconut = false,
         handweaponkey = false, handcoin = false, handelectricswitch = false, handtrainkey = false,
         handaccelerator = false, handdooractivator = false, handcrowbar = false, handgasvalve = false,
         handpropane = false, handballoonbox1 = false, handballoonbox2 = false, handballoonbox3 = false;
    // Hand models.
    Object gatefuseHand, shotgunHand, teddyHand, matchesHand, firewoodHand, bridgecrankHand, plankaHand, safekeyHand,
        slingshotHand, vasHand, vas2Hand, shedkeyHand, padlockkeyHand, gencableHand, coconutHand, weaponkeyHand,
        coinHand, electricswitchHand, trainkeyHand, acceleratorHand, dooractivatorHand, crowbarHand, gasvalveHand,
        propaneHand, balloonbox1Hand, balloonbox2Hand, balloonbox3Hand;
    // Drop templates ("prefab:" references): collider, rigid body and the item's tag, so a dropped
    // copy can be picked up again.
    Object newgatefuse, newshotgun, newteddy, newmatches, newfirewood, newbridgecrank, newplanka, newsafekey,
        newslingshot, newvas, newvas2, newshedkey, newpadlockkey, newgencable, newcoconut, newweaponkey, newcoin,
        newelectricswitch, newtrainkey, newaccelerator, newdooractivator, newcrowbar, newgasvalve, newpropane,
        newballoonbox1, newballoonbox2, newballoonbox3;

    // The last dropped copy and its body (run-time state).
    platform::Handle<platform::Transform> dropObject;
    platform::Handle<platform::physics::Rigidbody> objectRB;

    void awake() override;

    // Drops whatever is in hand (an empty hand: nothing).
    void CheckInventory();
    // The drop button: hides itself, then drops as CheckInventory does.
    void DropObject();
    // The safe key has gone into the safe's lock: half a second later the door opens to the open button.
    void safeUnlocked();
    platform::Sequence unlockSafe();
};

}  // namespace fivedays
