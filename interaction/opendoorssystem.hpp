#pragma once
#include <span>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::audio {
class AudioSource;
}

namespace fivedays {

// The open button's look ray. Every frame it looks from the eye object along its forward direction;
// while the ray rests on something it knows (by tag or object name) it shows the open button, and
// once the button has been pressed it plays that thing's clip or works its machine. The press is
// the request flag `openTheDoor`, raised by the button's `pressOpenDoor`.
class OpenDoorsSystem : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Sound = platform::AssetRef<platform::audio::AudioClip>;

    // ---- scene ---------------------------------------------------------------------------------
    int layerMask = 0;      // the layers the ray ignores; inverted once when created into those it sees
    Object gameController;  // generatorController, MathissControls, CheckExitDoors, BalloonFillController, disableText
    Object player;          // FPSControllerNEW and the character mover
    Object doorRay;         // origin and direction of the ray
    Object pickUpHolder;    // PickUpSystem, whose prompts are cleared before some hints
    Object openDoorButton;
    Object KrollaHearSound, KrollaHearPianoSound;  // noises the enemies hear
    Object Crow, CrowAttackSound, CrowAttackBlood;
    Object Giljotin;
    Sound giljotinLjud, safeOpenLjud, klickButton, lockedLjud, luckaOpen, gateLocked, spolaLjud, bakluckaOpenLjud,
        bakluckaCloseLjud, pianoOpenLjud, playPianoLjud;
    Object gateOpenSound;
    Object lockpickHolder;  // LockpickDoor
    Object NoElectricityText, MaybeBrakeGlassText, somethingBlockinDoorText, ItNotWorkText, someKindOfSensorText;
    Object trainDoorPair1, trainDoorPair2;
    Object ticketRobot;    // TicketRobotScript
    Object checkPcrouch;   // playerCrawl
    Object winController;  // PlayerWindowController
    platform::Handle<platform::Transform> PlayerInBallon_Point, PlayerOutBallon_Point, PlayerTempParentObjekt;

    // ---- run-time state --------------------------------------------------------------------------
    bool playerTaken = false;  // a caught sequence has the player: no ray
    bool openTheDoor = false;  // the open request
    bool playSound = false;    // one-press latch of rattles and the like; every press clears it
    bool blockingTextShowed = false;
    bool buttonBort = false;  // the button has been hidden (cleared whenever it is shown)
    float electricSwitchCount = 0;
    bool canJumpIn = false;  // the player stands by the broken window
    bool playerInBalloon = false;

    void awake() override;
    void update() override;

    platform::Sequence crowAttack();
    void closeTexts();

    // One row of the look table: what it recognises and what it does.
    struct Row;

private:
    enum class HintsCleared { None, Own, All };
    static std::span<const Row> rows();
    bool lookAt(platform::GameObject& hit);
    void showButton();
    void hideButton();
    bool pressed() const { return openTheDoor; }
    void consume() { openTheDoor = false; }
    // Runs `act` once per press: the latch is set until the button is pressed again.
    template <class F>
    void oncePerPress(F&& act);
    void play(platform::GameObject& on, std::string_view clip);
    void sound(const Sound& clip);
    // Shows a hint and starts the hint timer, after clearing none, this component's or all hints.
    void hint(platform::GameObject& text, HintsCleared cleared);
    bool lockpickNotFound() const;

    // The rows that differ from the tables.
    bool clipRow(platform::GameObject& hit, const Row& row);
    bool rattleRow(platform::GameObject& hit, const Row& row);
    bool blockedDoor(platform::GameObject& hit, const Row& row);
    bool lockOnDoor(platform::GameObject& hit, const Row& row);
    bool openGate(platform::GameObject& hit, const Row& row);
    bool crowNest(platform::GameObject& hit, const Row& row);
    bool guillotineLever(platform::GameObject& hit, const Row& row);
    bool fixtureRow(platform::GameObject& hit, const Row& row);
    bool dumbwaiterButton(platform::GameObject& hit, const Row& row);
    bool lockedPedestal(platform::GameObject& hit, const Row& row);
    bool generatorButton(platform::GameObject& hit, const Row& row);
    bool toilet(platform::GameObject& hit, const Row& row);
    bool pianoKeys(platform::GameObject& hit, const Row& row);
    bool trainPair(platform::GameObject& hit, const Row& row);
    bool cabDoor(platform::GameObject& hit, const Row& row);
    bool cabDoorOpen(platform::GameObject& hit, const Row& row);
    bool electricityBoxDoor(platform::GameObject& hit, const Row& row);
    bool electricLever(platform::GameObject& hit, const Row& row);
    bool ticketRoomWindow(platform::GameObject& hit, const Row& row);
    bool brokenWindow(platform::GameObject& hit, const Row& row);
    bool balloonBasket(platform::GameObject& hit, const Row& row);
    bool prisonPin(platform::GameObject& hit, const Row& row);
    bool trainDoorsWork() const;
    void rideBalloon();

    platform::audio::AudioSource* voice_ = nullptr;
};

// The open button's script: a click raises the open request.
class pressOpenDoor : public platform::Behaviour {
public:
    platform::Handle<OpenDoorsSystem> doorScriptHolder;
    platform::Handle<platform::GameObject> btn1;
    void start() override;
    void press();
};

// A volume by the broken window: while the player stands in it he may climb in.
class CanJumpIn : public platform::Behaviour {
public:
    platform::Handle<OpenDoorsSystem> player;
    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace fivedays
