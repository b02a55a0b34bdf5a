#include "interaction/opendoorssystem.hpp"

#include <array>
#include <span>

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/crowcontrol.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/lockhealth.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/look_ray.hpp"
#include "interaction/mathisscontrols.hpp"
#include "interaction/pickupsystem.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"
#include "platform/ui/button.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"
#include "player/playerwindowcontroller.hpp"
#include "settings/difficulty.hpp"

namespace fivedays {

using platform::GameObject;

struct OpenDoorsSystem::Row {
    look::Match matches;
    bool (OpenDoorsSystem::*act)(GameObject& hit, const Row& row);
    std::string_view clip = {};
    Sound OpenDoorsSystem::*sound = nullptr;
    std::string_view rename = {};
    bool consumes = false;                            // the press is used up here
    bool hides = false;                               // the button is hidden when pressed
    Object OpenDoorsSystem::*target = nullptr;        // where the clip plays, if not on the hit object
    bool (OpenDoorsSystem::*when)() const = nullptr;  // the row matches only while this holds
};

using Row = OpenDoorsSystem::Row;
using S = OpenDoorsSystem;

// In the order the ray tries them: the first row that matches the hit object acts.
std::span<const Row> OpenDoorsSystem::rows() {
    static const std::array table = {
        // Doors, cabinets, hatches and drawers: the clip that goes with the state tag.
        Row{look::tag("innerdoorclosed"), &S::fixtureRow, "HouseDoorOpen"},
        Row{look::tag("innerdooropen"), &S::fixtureRow, "HouseDoorClose"},
        Row{look::tag("innerdoorlocked"), &S::rattleRow, "HouseDoorLocked"},
        Row{look::tag("innerdoorblocked"), &S::blockedDoor, "HouseDoorLocked"},
        // The shed door, once its lock is off; locked, it rattles.
        Row{look::tag("sheddoorclosed"), &S::fixtureRow, "ShedDoorOpen"},
        Row{look::tag("sheddooropen"), &S::fixtureRow, "ShedDoorClose"},
        Row{look::tag("sheddoorlocked"), &S::rattleRow, "ShedDoorLocked"},
        // The small door the remote unlocks; locked, it rattles.
        Row{look::tag("smalldoorClosed"), &S::fixtureRow, "SmallDoorOpen"},
        Row{look::tag("smalldoorOpen"), &S::fixtureRow, "SmallDoorClose"},
        Row{look::tag("smalldoorLocked"), &S::rattleRow, "SmallDoorLocked"},
        // The prison cell's pins, while the cell is shut: each is pulled once.
        Row{look::tag("sprint1"), &S::prisonPin, "sprintAnim"},
        Row{look::tag("sprint2"), &S::prisonPin, "sprintAnim"},
        Row{look::tag("lockpickcollider"),
            &S::lockOnDoor,
            {},
            nullptr,
            {},
            false,
            false,
            nullptr,
            &S::lockpickNotFound},
        Row{look::tag("gardeclosed"), &S::fixtureRow, "openGardedoor"},
        Row{look::tag("gardeopen"), &S::fixtureRow, "closeGardedoor"},
        Row{look::tag("luckalclosed"), &S::fixtureRow, "luckaLopen"},
        Row{look::tag("luckalopen"), &S::fixtureRow, "luckaLclose"},
        Row{look::tag("luckarclosed"), &S::fixtureRow, "luckaRopen"},
        Row{look::tag("luckaropen"), &S::fixtureRow, "luckaRclose"},
        Row{look::tag("drawerInne"), &S::fixtureRow, "lodaUt"},
        Row{look::tag("drawerUte"), &S::fixtureRow, "lodaIn"},
        Row{look::tag("drawerLitenInne"), &S::fixtureRow, "litenLodaUt"},
        Row{look::tag("drawerLitenUte"), &S::fixtureRow, "litenLodaIn"},
        Row{look::tag("drawerHallInne"), &S::fixtureRow, "lodaHallOut"},
        Row{look::tag("drawerHallUte"), &S::fixtureRow, "lodaHallIn"},
        Row{look::tag("lodaoldinne"), &S::fixtureRow, "lodaOldOut"},
        Row{look::tag("lodaoldute"), &S::fixtureRow, "lodaOldIn"},
        // The gate, the crow's nest, the guillotine.
        Row{look::tag("gateclosed"), &S::openGate, "GrindOpenEscape"},
        Row{look::tag("crownest"), &S::crowNest},
        Row{look::tag("giljotinspak"), &S::guillotineLever, "giljotinOn", &S::giljotinLjud},
        // Fixtures known by name.
        Row{look::name("SafedoorUnlocked"), &S::fixtureRow, "safeDoorOpen", &S::safeOpenLjud, "Untagged"},
        Row{look::name("MathissButton"), &S::dumbwaiterButton, "KlickMathissButton", &S::klickButton},
        Row{look::name("PedistalLucka"), &S::fixtureRow, {}, &S::lockedLjud, {}, true, true},
        Row{look::name("PedistalLuckaUnlocked"), &S::fixtureRow, "PedistalLuckaOpen", &S::luckaOpen,
            "PedistalLuckaOpen", true, true},
        Row{look::name("GeneratorButton"), &S::generatorButton, "generatorButton", &S::klickButton, {}, true, true},
        Row{look::tag("gatelocked"), &S::rattleRow, "GateLocked", &S::gateLocked},
        Row{look::name("Spola"), &S::toilet},
        Row{look::name("WeapondoorUnlocked"), &S::fixtureRow, "weaponDoorOpen", &S::safeOpenLjud, "Untagged"},
        Row{look::name("BakluckaClose"), &S::fixtureRow, "openBaklucka", &S::bakluckaOpenLjud},
        Row{look::name("BakluckaOpen"), &S::fixtureRow, "closeBaklucka", &S::bakluckaCloseLjud},
        Row{look::name("PianoLucka"), &S::fixtureRow, "PianoOpen", &S::pianoOpenLjud, "PianoLuckaOpen"},
        Row{look::name("PlayPianoColl"), &S::pianoKeys},
        // The station.
        Row{look::tag("trainpairclosed"), &S::trainPair, "TrainPairOpen", nullptr, {}, true, false, &S::trainDoorPair1},
        Row{look::tag("trainpairopen"), &S::trainPair, "TrainPairClose", nullptr, {}, true, false, &S::trainDoorPair1},
        Row{look::tag("trainpairclosed2"),
            &S::trainPair,
            "TrainPairOpen2",
            nullptr,
            {},
            true,
            false,
            &S::trainDoorPair2},
        Row{look::tag("trainpairopen2"),
            &S::trainPair,
            "TrainPairClose2",
            nullptr,
            {},
            true,
            false,
            &S::trainDoorPair2},
        Row{look::tag("traindoorclosed"), &S::cabDoor, "TrainDoorOpen"},
        Row{look::tag("traindooropen"), &S::fixtureRow, "TrainDoorClose", nullptr, {}, true},
        Row{look::name("Subway_ElectricityBoxDoor"), &S::electricityBoxDoor, {}, nullptr, "Subway_Station"},
        Row{look::name("ElectricalLeverOff"), &S::electricLever, "ElectricSwitch", nullptr, "ElectricalLeverOn"},
        Row{look::name("Subway_TicketRoomWindow"), &S::ticketRoomWindow},
        Row{look::tag("brokenwindow"), &S::brokenWindow},
        // The balloon.
        Row{look::name("AirballonPart1_InPlace"), &S::balloonBasket},
    };
    return table;
}

namespace {
constexpr int kLeversForPower = 3;
}  // namespace

void OpenDoorsSystem::awake() {
    layerMask = static_cast<int>(look::testedLayers(static_cast<platform::physics::LayerMask>(layerMask)));
    voice_ = getComponent<platform::audio::AudioSource>();
}

void OpenDoorsSystem::update() {
    bool known = false;
    if (!look::blocked(playerTaken, player->require<FPSControllerNEW>())) {
        auto hit = look::cast(*doorRay, static_cast<platform::physics::LayerMask>(layerMask));
        known = hit && hit->gameObject && lookAt(*hit->gameObject);
    }
    // The button also goes when something else (the day's opening) has shown it meanwhile.
    if (!known && (!buttonBort || openDoorButton->activeSelf())) {
        buttonBort = true;
        openDoorButton->setActive(false);
        openTheDoor = false;
    }
}

bool OpenDoorsSystem::lookAt(GameObject& hit) {
    for (const Row& row : rows()) {
        if (!row.matches(hit) || (row.when && !(this->*row.when)())) continue;
        (this->*row.act)(hit, row);
        return true;
    }
    return false;
}

// ---- steps the rows share ------------------------------------------------------------------------

void OpenDoorsSystem::showButton() {
    openDoorButton->setActive(true);
    buttonBort = false;
}

void OpenDoorsSystem::hideButton() {
    openDoorButton->setActive(false);
}

template <class F>
void OpenDoorsSystem::oncePerPress(F&& act) {
    if (playSound) return;
    playSound = true;
    act();
}

void OpenDoorsSystem::play(GameObject& on, std::string_view clip) {
    if (clip.empty()) return;
    // A fixture's clips sit on the part the ray hits or on the object that holds its parts (the
    // gate's leaf hangs from the gate, whose clips turn its hinge).
    platform::Handle<platform::anim::Animation>(on.getComponentInParent<platform::anim::Animation>())->play(clip);
}

void OpenDoorsSystem::sound(const Sound& clip) {
    if (clip) platform::Handle<platform::audio::AudioSource>(voice_)->playOneShot(clip);
}

void OpenDoorsSystem::hint(GameObject& text, HintsCleared cleared) {
    if (cleared != HintsCleared::None) closeTexts();
    if (cleared == HintsCleared::All) pickUpHolder->require<PickUpSystem>().closeTexts();
    text.setActive(true);
    gameController->require<disableText>().newText();
}

void OpenDoorsSystem::closeTexts() {
    for (Object* text : {&someKindOfSensorText, &MaybeBrakeGlassText, &somethingBlockinDoorText})
        if (*text) (*text)->setActive(false);
}

platform::Sequence OpenDoorsSystem::crowAttack() {
    CrowAttackSound->setActive(true);
    co_await platform::wait(0.3);
    CrowAttackBlood->setActive(true);
}

bool OpenDoorsSystem::lockpickNotFound() const {
    return !lockpickHolder->require<LockpickDoor>().haveFoundLockpick;
}

bool OpenDoorsSystem::trainDoorsWork() const {
    return ticketRobot->require<TicketRobotScript>().AfterDoorsActivated;
}

// ---- the rows ------------------------------------------------------------------------------------

bool OpenDoorsSystem::fixtureRow(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    if (row.consumes) consume();
    if (row.hides) hideButton();
    play(hit, row.clip);
    if (row.sound) sound(this->*row.sound);
    if (!row.rename.empty()) hit.setName(std::string(row.rename));
    return true;
}

bool OpenDoorsSystem::prisonPin(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    hideButton();
    play(hit, row.clip);
    hit.setTag("Untagged");  // out of its hole: nothing more to pull
    return true;
}

bool OpenDoorsSystem::rattleRow(GameObject& hit, const Row& row) {
    showButton();
    if (pressed())
        oncePerPress([&] {
            play(hit, row.clip);
            if (row.sound) sound(this->*row.sound);
        });
    return true;
}

bool OpenDoorsSystem::blockedDoor(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    oncePerPress([&] { play(hit, row.clip); });
    if (!blockingTextShowed) {
        blockingTextShowed = true;
        hint(*somethingBlockinDoorText, HintsCleared::All);
    }
    return true;
}

bool OpenDoorsSystem::lockOnDoor(GameObject& hit, const Row&) {
    showButton();
    if (pressed()) oncePerPress([&] { hit.require<lockHealth>().doorLocked(); });
    return true;
}

bool OpenDoorsSystem::openGate(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    play(hit, row.clip);
    hit.setTag("Untagged");
    gateOpenSound->setActive(true);
    return true;
}

bool OpenDoorsSystem::crowNest(GameObject&, const Row&) {
    showButton();
    if (!pressed()) return true;
    consume();
    Crow->require<CrowControl>().playerSteal = true;
    startSequence(crowAttack());
    return true;
}

bool OpenDoorsSystem::guillotineLever(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    oncePerPress([&] {
        play(*Giljotin, row.clip);
        sound(this->*row.sound);
        hideButton();
        hit.setTag("Untagged");
    });
    return true;
}

bool OpenDoorsSystem::dumbwaiterButton(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    hideButton();
    const DifficultyRules* rules = currentRules(settings());
    const bool needsPower = !rules || rules->dumbwaiterNeedsPower;
    if (needsPower && !gameController->require<generatorController>().generatorOn)
        hint(*NoElectricityText, HintsCleared::None);
    else
        gameController->require<MathissControls>().pressHissButton();
    play(hit, row.clip);
    sound(this->*row.sound);
    return true;
}

bool OpenDoorsSystem::generatorButton(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    gameController->require<generatorController>().startGenerator();
    play(hit, row.clip);
    sound(this->*row.sound);
    hideButton();
    return true;
}

bool OpenDoorsSystem::toilet(GameObject&, const Row&) {
    showButton();
    if (pressed())
        oncePerPress([&] {
            sound(spolaLjud);
            KrollaHearSound->setActive(true);
        });
    return true;
}

bool OpenDoorsSystem::pianoKeys(GameObject&, const Row&) {
    showButton();
    if (!pressed()) return true;
    consume();
    sound(playPianoLjud);
    KrollaHearPianoSound->setActive(true);
    return true;
}

bool OpenDoorsSystem::trainPair(GameObject&, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    if (trainDoorsWork())
        play(*(this->*row.target), row.clip);
    else
        hint(*ItNotWorkText, HintsCleared::Own);
    sound(klickButton);
    return true;
}

bool OpenDoorsSystem::cabDoor(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    if (trainDoorsWork())
        play(hit, row.clip);
    else
        hint(*ItNotWorkText, HintsCleared::Own);
    return true;
}

bool OpenDoorsSystem::electricityBoxDoor(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    hit.require<platform::physics::Rigidbody>().isKinematic = false;
    hit.setName(std::string(row.rename));
    return true;
}

bool OpenDoorsSystem::electricLever(GameObject& hit, const Row& row) {
    showButton();
    if (!pressed()) return true;
    consume();
    play(hit, row.clip);
    hit.setName(std::string(row.rename));
    electricSwitchCount += 1;
    if (electricSwitchCount == kLeversForPower) gameController->require<CheckExitDoors>().ElectricTrainON();
    return true;
}

bool OpenDoorsSystem::ticketRoomWindow(GameObject&, const Row&) {
    showButton();
    if (!pressed()) return true;
    consume();
    hint(*MaybeBrakeGlassText, HintsCleared::All);
    return true;
}

bool OpenDoorsSystem::brokenWindow(GameObject&, const Row&) {
    // A crouching player cannot climb; away from the window's volume the button goes.
    if (checkPcrouch->require<playerCrawl>().PlayerHukarSig) return true;
    if (!canJumpIn) {
        hideButton();
        return true;
    }
    showButton();
    if (pressed())
        oncePerPress([&] {
            winController->require<PlayerWindowController>().jumpIn();
            hideButton();
            canJumpIn = false;
        });
    return true;
}

bool OpenDoorsSystem::balloonBasket(GameObject&, const Row&) {
    showButton();
    if (!pressed()) return true;
    consume();
    rideBalloon();
    return true;
}

void OpenDoorsSystem::rideBalloon() {
    auto& controller = player->require<FPSControllerNEW>();
    auto& mover = player->require<platform::physics::CharacterController>();
    auto& balloon = gameController->require<BalloonFillController>();
    platform::Transform& body = player->transform();
    mover.setEnabled(false);
    if (controller.playerInBalloon) {
        body.setParent(nullptr);
        body.setPositionAndRotation(PlayerOutBallon_Point->position(), platform::math::fromEuler({0, 180, 0}));
        controller.playerInBalloon = false;
        mover.setEnabled(true);
        balloon.playerInBalloon = false;
        playerInBalloon = false;
    } else {
        body.setPositionAndRotation(PlayerInBallon_Point->position(), platform::math::fromEuler({0, 0, 0}));
        body.setParent(PlayerTempParentObjekt.get());
        controller.playerInBalloon = true;
        mover.setEnabled(true);
        controller.stopWalkSound();
        balloon.playerInBalloon = true;
        playerInBalloon = true;
    }
}

FIVEDAYS_DESCRIBE(OpenDoorsSystem, platform::Behaviour) {
    d.field("layerMask", &S::layerMask)
        .field("gameController", &S::gameController)
        .field("player", &S::player)
        .field("doorRay", &S::doorRay)
        .field("pickUpHolder", &S::pickUpHolder)
        .field("playerTaken", &S::playerTaken)
        .field("openDoorButton", &S::openDoorButton)
        .field("openTheDoor", &S::openTheDoor)
        .field("playSound", &S::playSound)
        .field("KrollaHearSound", &S::KrollaHearSound, platform::optional)
        .field("KrollaHearPianoSound", &S::KrollaHearPianoSound, platform::optional)
        .field("Crow", &S::Crow, platform::optional)
        .field("CrowAttackSound", &S::CrowAttackSound, platform::optional)
        .field("CrowAttackBlood", &S::CrowAttackBlood, platform::optional)
        .field("Giljotin", &S::Giljotin, platform::optional)
        .field("giljotinLjud", &S::giljotinLjud)
        .field("safeOpenLjud", &S::safeOpenLjud)
        .field("klickButton", &S::klickButton)
        .field("lockedLjud", &S::lockedLjud)
        .field("luckaOpen", &S::luckaOpen)
        .field("gateLocked", &S::gateLocked)
        .field("spolaLjud", &S::spolaLjud)
        .field("bakluckaOpenLjud", &S::bakluckaOpenLjud)
        .field("bakluckaCloseLjud", &S::bakluckaCloseLjud)
        .field("pianoOpenLjud", &S::pianoOpenLjud)
        .field("playPianoLjud", &S::playPianoLjud)
        .field("gateOpenSound", &S::gateOpenSound, platform::optional)
        .field("lockpickHolder", &S::lockpickHolder)
        .field("NoElectricityText", &S::NoElectricityText, platform::optional)
        .field("MaybeBrakeGlassText", &S::MaybeBrakeGlassText, platform::optional)
        .field("somethingBlockinDoorText", &S::somethingBlockinDoorText, platform::optional)
        .field("ItNotWorkText", &S::ItNotWorkText, platform::optional)
        .field("someKindOfSensorText", &S::someKindOfSensorText, platform::optional)
        .field("blockingTextShowed", &S::blockingTextShowed)
        .field("buttonBort", &S::buttonBort)
        .field("trainDoorPair1", &S::trainDoorPair1, platform::optional)
        .field("trainDoorPair2", &S::trainDoorPair2, platform::optional)
        .field("electricSwitchCount", &S::electricSwitchCount)
        .field("ticketRobot", &S::ticketRobot)
        .field("canJumpIn", &S::canJumpIn)
        .field("checkPcrouch", &S::checkPcrouch)
        .field("winController", &S::winController, platform::optional)
        .field("PlayerInBallon_Point", &S::PlayerInBallon_Point, platform::optional)
        .field("PlayerOutBallon_Point", &S::PlayerOutBallon_Point, platform::optional)
        .field("PlayerTempParentObjekt", &S::PlayerTempParentObjekt, platform::optional)
        .field("playerInBalloon", &S::playerInBalloon)
        .method("crowAttack", &S::crowAttack)
        .method("closeTexts", &S::closeTexts);
}

// ---- the button and the window volume ------------------------------------------------------------

void pressOpenDoor::start() {
    btn1->require<platform::ui::Button>().onClick.addListener(*this, [this] { press(); });
}

void pressOpenDoor::press() {
    doorScriptHolder->openTheDoor = true;
    doorScriptHolder->playSound = false;
}

FIVEDAYS_DESCRIBE(pressOpenDoor, platform::Behaviour) {
    d.field("doorScriptHolder", &pressOpenDoor::doorScriptHolder)
        .field("btn1", &pressOpenDoor::btn1)
        .method("press", &pressOpenDoor::press);
}

void CanJumpIn::onTriggerEnter(platform::physics::Collider& other) {
    if (other.gameObject().tag() == "Player") player->canJumpIn = true;
}

void CanJumpIn::onTriggerExit(platform::physics::Collider& other) {
    if (other.gameObject().tag() == "Player") player->canJumpIn = false;
}

FIVEDAYS_DESCRIBE(CanJumpIn, platform::Behaviour) {
    d.field("player", &CanJumpIn::player);
}

}  // namespace fivedays
