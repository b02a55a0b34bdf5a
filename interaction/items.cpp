/*
 * Holds the item tables and the small hooks their rows call. kHeld ties together each item's
 * fields on InventorySystem and PickUpSystem, and kChain's rows point into it through item(), so
 * an item found by several tests still has one entry. Hooks for taking get the PickUpSystem and
 * hooks for dropping get the InventorySystem; from there they change the enemies, the pedestals
 * and the buttons. The tables are constants handed out as spans, while the two hint lists are
 * filtered from kHintRows on first request and then kept.
 */
#include "interaction/items.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "daycycle/granparestartreal.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pedistalscontroller.hpp"
#include "interaction/pickupsystem.hpp"
#include "weapons/checkslingshot.hpp"

namespace fivedays::items {

namespace {

using Inv = InventorySystem;
using Pick = PickUpSystem;

// Each enemy has its own flag. Setting both in one call means that taking and dropping the teddy
// cannot leave the two enemies with different answers.
void bothEnemiesHaveTeddy(const Object& krolla, const Object& granpa, bool has) {
    krolla->require<EnemyAIKrolla>().playerHaveTeddy = has;
    granpa->require<EnemyAIGrandpa>().playerHaveTeddy = has;
}

// Takes the game controller's handle because its callers come from both sides: the drop hooks pass
// InventorySystem's field, the pedestal rows PickUpSystem's.
PedistalsController& pedestals(const Object& gameController) {
    return gameController->require<PedistalsController>();
}

// ---- what taking an item or letting go of it changes ---------------------------------------------

void shotgunTaken(Pick& p) {
    p.shotgunButton->setActive(true);
    p.gameController->require<granpaRestartReal>().granpaHoldWeapon = false;  // the old man no longer has it
}
// Undoes only the button. granpaHoldWeapon is left as it is, so letting go of the shotgun here
// does not give it back to the old man.
void shotgunDropped(Inv& i) {
    i.shotgunButton->setActive(false);
}

void slingshotTaken(Pick& p) {
    p.gameController->require<CheckSlingshot>().reloadPickup();
    p.slingshotButton->setActive(true);
}
void slingshotDropped(Inv& i) {
    i.slingshotButton->setActive(false);
}

void teddyTaken(Pick& p) {
    bothEnemiesHaveTeddy(p.krolla, p.granpa, true);
}
void teddyDropped(Inv& i) {
    bothEnemiesHaveTeddy(i.krolla, i.granpa, false);
}

// A dropped vase spills its water.
void vas1Dropped(Inv& i) {
    // Each vase has its own water flag, so dropping this one leaves the other vase's water alone.
    pedestals(i.gameController).vas1Water = false;
}
void vas2Dropped(Inv& i) {
    pedestals(i.gameController).vas2Water = false;
}

void coconutTaken(Pick& p) {
    // The coconut text starts only if somethingTextOK is still false. The flag is set before the
    // text starts and this hook does not clear it, so taking the coconut again ends here.
    if (p.somethingTextOK) return;
    p.somethingTextOK = true;
    p.gameController->require<disableText>().startCoconutText();
}

void basketTaken(Pick& p) {
    // The basket's row has no dropped hook to undo this. InventorySystem's drop hides the marker
    // itself, by comparing the row's flag with handballoonbox1.
    p.balloonbox1MarkPlace->setActive(true);
}

// ---- steps of single rows ------------------------------------------------------------------------

void vas1FromPedestal(Pick& p) {
    // An extra of the Vas1_InPlace row rather than the item's taken hook, because only a vase
    // lifted off the pedestal empties its place. One recognised by the tag vas goes through a row
    // without this step.
    pedestals(p.gameController).vas1InPlace = false;
}
void vas2FromPedestal(Pick& p) {
    pedestals(p.gameController).vas2InPlace = false;
}

// The crowbar barred the ticket-room door from inside: the door can be opened again, and the
// enemies no longer take the player for hidden in there.
void crowbarFromDoor(Pick& p) {
    p.ticketRoomDoor->setTag("innerdoorclosed");
    p.navCarve->setActive(false);
    auto& krolla = p.krolla->require<EnemyAIKrolla>();
    auto& granpa = p.granpa->require<EnemyAIGrandpa>();
    // Each enemy keeps its own pair of hiding flags, so all four are cleared. Leaving one pair set
    // would let that enemy go on treating the player as hidden.
    krolla.playerHiding = krolla.playerHidingNotTouch = false;
    granpa.playerHiding = granpa.playerHidingNotTouch = false;
}

// clang-format off
#define FIVEDAYS_HELD(stem, pickUpHand) \
    "hand" #stem, &Inv::hand##stem, #stem "Hand", &Inv::stem##Hand, "new" #stem, &Inv::new##stem, #pickUpHand, &Pick::pickUpHand

// One macro use fills the first eight members of a row; after it come taken and dropped, with
// nullptr holding the place of taken where only dropped is set. For gencable it gives
// handgencable, gencableHand and newgencable on InventorySystem, each as text and as member
// pointer, then the hand model on PickUpSystem. The second argument is there because PickUpSystem
// spells three of the models with a capital: electricSwitch, trainKey and doorActivator. Moving a
// row changes the order in which items are dropped.
constexpr std::array kHeld = {
    Held{FIVEDAYS_HELD(gatefuse, gatefuse)},
    Held{FIVEDAYS_HELD(shotgun, shotgun), shotgunTaken, shotgunDropped},
    Held{FIVEDAYS_HELD(teddy, teddy), teddyTaken, teddyDropped},
    Held{FIVEDAYS_HELD(matches, matches)},
    Held{FIVEDAYS_HELD(firewood, firewood)},
    Held{FIVEDAYS_HELD(bridgecrank, bridgecrank)},
    Held{FIVEDAYS_HELD(planka, planka)},
    Held{FIVEDAYS_HELD(safekey, safekey)},
    Held{FIVEDAYS_HELD(slingshot, slingshot), slingshotTaken, slingshotDropped},
    Held{FIVEDAYS_HELD(vas, vas), nullptr, vas1Dropped},
    Held{FIVEDAYS_HELD(vas2, vas2), nullptr, vas2Dropped},
    Held{FIVEDAYS_HELD(shedkey, shedkey)},
    Held{FIVEDAYS_HELD(padlockkey, padlockkey)},
    Held{FIVEDAYS_HELD(gencable, gencable)},
    Held{FIVEDAYS_HELD(coconut, coconut), coconutTaken},
    Held{FIVEDAYS_HELD(weaponkey, weaponkey)},
    Held{FIVEDAYS_HELD(coin, coin)},
    Held{FIVEDAYS_HELD(electricswitch, electricSwitch)},
    Held{FIVEDAYS_HELD(trainkey, trainKey)},
    Held{FIVEDAYS_HELD(accelerator, accelerator)},
    Held{FIVEDAYS_HELD(dooractivator, doorActivator)},
    Held{FIVEDAYS_HELD(crowbar, crowbar)},
    Held{FIVEDAYS_HELD(gasvalve, gasvalve)},
    Held{FIVEDAYS_HELD(propane, propane)},
    Held{FIVEDAYS_HELD(balloonbox1, balloonbox1), basketTaken},  // its marker hides before the copy is made
    Held{FIVEDAYS_HELD(balloonbox2, balloonbox2)},
    Held{FIVEDAYS_HELD(balloonbox3, balloonbox3)},
};
#undef FIVEDAYS_HELD
// clang-format on

constexpr const Held* item(std::string_view flagName) {
    // Compares whole names, so handvas does not match the row of handvas2, wherever the two stand
    // in the table.
    for (const Held& h : kHeld)
        if (flagName == h.flagName) return &h;
    // While kChain is built at compile time, reaching this throw is an error, so a misspelled flag
    // name in a row stops the build. Through heldItem the same mistake throws at run time.
    throw std::logic_error("no held item with that flag");
}

using look::name;
using look::tag;
// The sound most rows of the chain share. The teddy, the shells, the coin and the crowbar in the
// door name their own instead.
constexpr auto kObject = &Pick::plockaUppObject;

// clang-format off
constexpr std::array kChain = {
    PickUpRow{tag("gatefuse"),        Take::Held,       item("handgatefuse"),       &Pick::gatefuseText,       kObject},
    PickUpRow{tag("shotgun"),         Take::Held,       item("handshotgun"),        &Pick::shotgunText,        kObject},
    PickUpRow{tag("shotgungranpa"),   Take::HeldReused, item("handshotgun"),        &Pick::shotgunText,        kObject},
    PickUpRow{name("ShotgunBed"),     Take::HeldReused, item("handshotgun"),        &Pick::shotgunText,        kObject},
    PickUpRow{tag("teddy"),           Take::Held,       item("handteddy"),          &Pick::teddyText,          &Pick::pickUpTeddy},
    PickUpRow{tag("matches"),         Take::Held,       item("handmatches"),        &Pick::matchesText,        kObject},
    PickUpRow{tag("firewood"),        Take::Held,       item("handfirewood"),       &Pick::firewoodText,       kObject},
    PickUpRow{tag("bridgecrank"),     Take::Held,       item("handbridgecrank"),    &Pick::bridgecrankText,    kObject},
    PickUpRow{name("Lockpick"),       Take::Lockpick,   nullptr,                    &Pick::lockpickText,       kObject},
    PickUpRow{tag("planka"),          Take::Held,       item("handplanka"),         &Pick::plankaText,         kObject},
    PickUpRow{tag("safekey"),         Take::Held,       item("handsafekey"),        &Pick::safekeyText,        kObject},
    PickUpRow{tag("slingshot"),       Take::Held,       item("handslingshot"),      &Pick::slingshotText,      kObject},
    PickUpRow{tag("stone"),           Take::Stone,      nullptr,                    &Pick::stoneText,          kObject},
    PickUpRow{tag("ammo"),            Take::Shell,      nullptr,                    &Pick::ammoText,           &Pick::ammoSound},
    PickUpRow{tag("vas"),             Take::Held,       item("handvas"),            &Pick::vasText,            kObject},
    PickUpRow{tag("vas2"),            Take::Held,       item("handvas2"),           &Pick::vasText,            kObject},
    PickUpRow{name("Vas1_InPlace"),   Take::HeldReused, item("handvas"),            nullptr,                   kObject, vas1FromPedestal},
    PickUpRow{name("Vas2_InPlace"),   Take::HeldReused, item("handvas2"),           nullptr,                   kObject, vas2FromPedestal},
    PickUpRow{tag("shedkey"),         Take::Held,       item("handshedkey"),        &Pick::shedkeyText,        kObject},
    PickUpRow{tag("padlockkey"),      Take::Held,       item("handpadlockkey"),     &Pick::padlockkeyText,     kObject},
    PickUpRow{tag("generatorcable"),  Take::Held,       item("handgencable"),       &Pick::gencableText,       kObject},
    PickUpRow{tag("coconut"),         Take::Held,       item("handcoconut"),        &Pick::coconutText,        kObject},
    PickUpRow{tag("weaponkey"),       Take::Held,       item("handweaponkey"),      &Pick::weaponkeyText,      kObject},
    PickUpRow{tag("coin"),            Take::Held,       item("handcoin"),           &Pick::coinText,           &Pick::pickUpCoin},
    PickUpRow{tag("electricswitch"),  Take::Held,       item("handelectricswitch"), &Pick::electricswitchText, kObject},
    PickUpRow{tag("trainkey"),        Take::Held,       item("handtrainkey"),       &Pick::trainkeyText,       kObject},
    PickUpRow{tag("accelerator"),     Take::Held,       item("handaccelerator"),    &Pick::acceleratorText,    kObject},
    PickUpRow{tag("dooractivator"),   Take::Held,       item("handdooractivator"),  &Pick::dooractivatorText,  kObject},
    PickUpRow{name("Subway_TrainTicket"), Take::Ticket, nullptr,                    &Pick::trainTicketText,    kObject},
    PickUpRow{name("CrowbarInPlace"), Take::Held,       item("handcrowbar"),        &Pick::crowbarText,        &Pick::plockaUppCrowbar, crowbarFromDoor},
    PickUpRow{tag("crowbar"),         Take::Held,       item("handcrowbar"),        &Pick::crowbarText,        kObject},
    PickUpRow{tag("gasvalve"),        Take::Held,       item("handgasvalve"),       &Pick::gasvalveText,       kObject},
    PickUpRow{tag("propane"),         Take::Held,       item("handpropane"),        &Pick::propaneText,        kObject},
    PickUpRow{tag("balloonbox1"),     Take::Held,       item("handballoonbox1"),    &Pick::HotAirBalloonPartsText, kObject},
    PickUpRow{tag("balloonbox2"),     Take::Held,       item("handballoonbox2"),    &Pick::HotAirBalloonPartsText, kObject},
    PickUpRow{tag("balloonbox3"),     Take::Held,       item("handballoonbox3"),    &Pick::HotAirBalloonPartsText, kObject},
};
// clang-format on

constexpr std::array kBareSurfaces = {
    tag("floor"),
    tag("drawerout"),
    tag("grus"),
    tag("matta"),
    name("Mathiss"),
    name("MathissPlatform"),
    name("Tunna"),
    name("PedistalObjectHolder"),
    name("PedistalLockSnurrskiva"),
    name("HouseWallsPL2"),
    name("PL2_InnerwallPL2"),
    name("Subway_TicketAutomat"),
    name("Subway_Passage"),
};

// Makes the text name and the member pointer from one spelling, so the two cannot come to differ
// when a field is renamed.
#define FIVEDAYS_NAMED(field) \
    NamedObject<Pick> {       \
#field, &Pick::field  \
    }
// Four outlines stand among the texts because clearing the prompts hides them as well. Both vases
// show the same vasText, so it is listed once.
constexpr std::array kItemPrompts = {
    FIVEDAYS_NAMED(gatefuseText),    FIVEDAYS_NAMED(shotgunText),        FIVEDAYS_NAMED(teddyText),
    FIVEDAYS_NAMED(matchesText),     FIVEDAYS_NAMED(firewoodText),       FIVEDAYS_NAMED(bridgecrankText),
    FIVEDAYS_NAMED(lockpickText),    FIVEDAYS_NAMED(plankaText),         FIVEDAYS_NAMED(safekeyText),
    FIVEDAYS_NAMED(slingshotText),   FIVEDAYS_NAMED(stoneText),          FIVEDAYS_NAMED(ammoText),
    FIVEDAYS_NAMED(vasText),         FIVEDAYS_NAMED(shedkeyText),        FIVEDAYS_NAMED(padlockkeyText),
    FIVEDAYS_NAMED(gencableText),    FIVEDAYS_NAMED(coconutText),        FIVEDAYS_NAMED(weaponkeyText),
    FIVEDAYS_NAMED(coinText),        FIVEDAYS_NAMED(electricswitchText), FIVEDAYS_NAMED(trainkeyText),
    FIVEDAYS_NAMED(acceleratorText), FIVEDAYS_NAMED(dooractivatorText),  FIVEDAYS_NAMED(trainTicketText),
    FIVEDAYS_NAMED(crowbarText),     FIVEDAYS_NAMED(balloonPart2_Glow),  FIVEDAYS_NAMED(propaneTank_Glow),
    FIVEDAYS_NAMED(gasvalve_Glow),   FIVEDAYS_NAMED(balloonPart3_Glow),  FIVEDAYS_NAMED(gasvalveText),
    FIVEDAYS_NAMED(propaneText),
};

#undef FIVEDAYS_NAMED

// Every hint text, in the order the hint timer hides them: its field on the hint timer and, for
// the hints the pick-up ray clears too, its field there (the two name two of them differently).
struct HintRow {
    // Filled in every row, which is why the timer's list covers the whole table.
    NamedObject<disableText> timer;
    NamedObject<Pick> ray;
};
// Fits only hints whose field is spelled alike on both components. The shed key and padlock key
// rows are written out by hand because the first letter differs: needShedKeyText on the timer,
// NeedShedKeyText on the ray.
#define FIVEDAYS_HINT(field)             \
    HintRow {                            \
        {#field, &disableText::field}, { \
#field, &Pick::field         \
        }                                \
    }
// Leaves the ray's side null, which marks the hint as one that hints() skips and timedHints()
// keeps; cantStartGenYet is one of these.
#define FIVEDAYS_TIMER_ONLY(field)       \
    HintRow {                            \
        {#field, &disableText::field}, { \
            nullptr, nullptr             \
        }                                \
    }
// clang-format off
constexpr std::array kHintRows = {
    FIVEDAYS_TIMER_ONLY(nothingToUnlockText),
    FIVEDAYS_HINT(NeedBridgeCrankText),
    FIVEDAYS_HINT(ItNotWorkText),
    FIVEDAYS_HINT(NeedFuseText),
    FIVEDAYS_HINT(NeedFirewoodText),
    FIVEDAYS_HINT(NeedMatchesText),
    FIVEDAYS_HINT(NeedSafekeyText),
    FIVEDAYS_HINT(CantCarryMoreText),
    FIVEDAYS_HINT(shotgunLoadedText),
    FIVEDAYS_HINT(needShotgunText),
    HintRow{{"needShedKeyText", &disableText::needShedKeyText}, {"NeedShedKeyText", &Pick::NeedShedKeyText}},
    HintRow{{"needPadlockKeyText", &disableText::needPadlockKeyText}, {"NeedPadlockKeyText", &Pick::NeedPadlockKeyText}},
    FIVEDAYS_HINT(someKindOfPedestal),
    FIVEDAYS_HINT(needsToBeHeavier),
    FIVEDAYS_HINT(somethingMissingHere),
    FIVEDAYS_TIMER_ONLY(gencableInPlaceGlow),
    FIVEDAYS_TIMER_ONLY(cantStartGenYet),
    FIVEDAYS_HINT(YouCanCutThingsText),
    FIVEDAYS_HINT(barrelFullWaterText),
    FIVEDAYS_HINT(VaseFullWaterText),
    FIVEDAYS_TIMER_ONLY(NoElectricityText),
    FIVEDAYS_HINT(DisgustingWaterText),
    FIVEDAYS_HINT(OldCribText),
    FIVEDAYS_HINT(NeedWeaponKeyText),
    FIVEDAYS_TIMER_ONLY(firewoodInPlaceGlow),
    FIVEDAYS_HINT(someKindOfSensorText),
    FIVEDAYS_HINT(NeedAcoinText),
    FIVEDAYS_HINT(needTrainKeyText),
    FIVEDAYS_HINT(needAcceleratorText),
    FIVEDAYS_HINT(TrainNoPowerText),
    FIVEDAYS_HINT(NeedCloseDoorsText),
    FIVEDAYS_TIMER_ONLY(MaybeBrakeGlassText),
    FIVEDAYS_TIMER_ONLY(somethingBlockinDoorText),
    FIVEDAYS_HINT(NeedCrowbarText),
    FIVEDAYS_HINT(NeedGasValveText),
    FIVEDAYS_HINT(NeedPropaneText),
    FIVEDAYS_HINT(NeedHotAirBalloonPart2Text),
    FIVEDAYS_HINT(NeedHotAirBalloonPart3Text),
    FIVEDAYS_HINT(NeedMoreBallonPartsText),
    FIVEDAYS_HINT(NeedTurnOnGasFirst),
};
// clang-format on
#undef FIVEDAYS_HINT
#undef FIVEDAYS_TIMER_ONLY

// Copies one side of kHintRows into a list of its own, in table order. The argument picks the
// side, and C follows from it: &HintRow::ray gives PickUpSystem fields, &HintRow::timer gives
// disableText fields. The first row, nothingToUnlockText, therefore adds an entry for the timer
// and none for the ray.
template <class C>
std::vector<NamedObject<C>> column(NamedObject<C> HintRow::*side) {
    std::vector<NamedObject<C>> out;
    // The test on field asks whether the member pointer is null, not whether the object it leads
    // to is set; no component exists at this point.
    for (const HintRow& row : kHintRows)
        if ((row.*side).field) out.push_back(row.*side);
    return out;
}

}  // namespace

// The span refers to a table that lives as long as the program, so callers may keep it, or
// pointers to its rows.
std::span<const Held> heldItems() {
    return kHeld;
}

// Expects the flag's name, such as handgencable. The tag of the world object, here generatorcable,
// is not a key of this table and ends in the throw.
const Held& heldItem(std::string_view flagName) {
    return *item(flagName);
}

// Several rows can lead to one item: the shotgun has three, and only the row for the tag shotgun
// destroys the world object, while the other two hide it. The lockpick, stone, shell and ticket
// rows have a null item, so a caller must look at take or item before following the pointer.
std::span<const PickUpRow> pickUpChain() {
    return kChain;
}

bool isBareSurface(const platform::GameObject& hit) {
    // One matching entry is enough, and entries test either a tag or a name, so a surface can
    // count by its name whatever its tag is.
    return std::any_of(kBareSurfaces.begin(), kBareSurfaces.end(), [&](const look::Match& m) { return m(hit); });
}

std::span<const NamedObject<PickUpSystem>> itemPrompts() {
    return kItemPrompts;
}
std::span<const NamedObject<PickUpSystem>> hints() {
    // Built on the first call and then kept. It has to be static because the returned span only
    // points at the vector's elements; an ordinary local would be destroyed on return and leave
    // the span dangling.
    static const auto ray = column(&HintRow::ray);
    return ray;
}
std::span<const NamedObject<disableText>> timedHints() {
    // Static for the same reason as the ray's list. The order of kHintRows carries over, so moving
    // a row there changes the order in which the timer hides the hints.
    static const auto timer = column(&HintRow::timer);
    return timer;
}

}  // namespace fivedays::items
