/*
 * Builds each escape as a list of named steps and plays it against the running world. gate, train
 * and balloon look up the game components they will watch, write their steps as lambdas and pass
 * them through afterTheStartRoom to play. A step acts through the bot, lets frames pass, then
 * reads tags, flags or visible objects to see whether the game reacted. The steps share one world
 * and one player, so they rely on what earlier ones left behind, such as an item in hand or a door
 * already open.
 */
#include "tests/support/escape_playthroughs.hpp"

#include <sstream>

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/player_bot.hpp"

namespace bots {

using platform::Vec3;

namespace {

// Turns a check into a step's answer: ok gives the empty string that play counts as success. The
// caller builds the reason either way, even when the check passes.
std::string unless(bool ok, const std::string& why) {
    return ok ? std::string() : why;
}

std::string at2(const Vec3& p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

}  // namespace

// The bot looks up the player, camera and controls as it is built and throws if one is missing, so
// the scene has to be loaded first.
EscapePlaythrough::EscapePlaythrough(platform::World& world)
    : world_(world), bot_(std::make_unique<PlayerBot>(world)) {}
// Defined here, where PlayerBot is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete the bot.
EscapePlaythrough::~EscapePlaythrough() = default;

// Returns at the first non-empty answer. stepsDone counts the start room too: a gate run that
// fails at the fuse reports 3. Exceptions, such as the one at() throws for a missing path, are not
// caught here and pass to the caller.
EscapePlaythrough::Result EscapePlaythrough::play(const std::vector<Step>& steps) {
    Result r;
    for (const Step& s : steps) {
        std::string why = s.run();
        if (!why.empty()) {
            r.stoppedAt = s.name;
            r.why = why;
            return r;
        }
        ++r.stepsDone;
    }
    r.escaped = true;
    return r;
}

// The first part of the path names a root object and the rest a descendant:
// "EscapeCanvas/CongratulationsText" is the root EscapeCanvas, then CongratulationsText below it.
// A path with no slash is the root itself. If a root of that name lacks the descendant, the search
// goes on with the next root.
platform::GameObject& EscapePlaythrough::at(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (platform::GameObject* root : world_.roots()) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return *root;
        if (platform::Transform* t = root->transform().find(path.substr(slash + 1))) return t->gameObject();
    }
    throw std::runtime_error("no object '" + path + "' in the scene");
}

// Asks for the state in the whole hierarchy, so a part under a hidden parent does not count as
// shown. A path that does not exist throws rather than reading as hidden.
bool EscapePlaythrough::shown(const std::string& path) const {
    return at(path).activeInHierarchy();
}

void EscapePlaythrough::placePlayer(const Vec3& feet) {
    bot_->standAt(feet);
}

// The three stages fail with different messages, so a report tells a blocked route from a missing
// target or an absent button. The walk has 60 seconds to come within 0.8 units, and the aim must
// settle within half a degree.
std::string EscapePlaythrough::takeOrUse(const char* name, const Vec3& standAt) {
    if (!bot_->walkToPoint(standAt, 0.8f, 60))
        return std::string("could not walk to ") + name + " (stuck at " + at2(bot_->feet()) + ")";
    if (!bot_->lookAt(name, 0.5f)) return std::string("could not look at ") + name;
    return unless(bot_->pickUp(), std::string("no pick-up button at ") + name);
}

std::string EscapePlaythrough::fetch(const char* item, const Vec3& near) {
    placePlayer(near);
    // The goal here is the item itself, not a chosen standing point, so coming within 2.5 units is
    // enough.
    if (!bot_->walkTo(item, 2.5f, 30)) return std::string("could not walk to ") + item;
    if (!bot_->lookAt(item, 0.5f)) return std::string("could not look at ") + item;
    return unless(bot_->pickUp(), std::string("no pick-up button at ") + item);
}

// There is no walk, so standAt must already be in reach of the socket. The same call also works a
// fixture that is already in place, as when the balloon's valve is turned.
std::string EscapePlaythrough::fit(const char* socket, const Vec3& standAt) {
    placePlayer(standAt);
    if (!bot_->lookAt(socket, 0.5f)) return std::string("could not look at ") + socket;
    return unless(bot_->pickUp(), std::string("no pick-up button at ") + socket);
}

std::string EscapePlaythrough::pressOpenAt(const char* name) {
    if (!bot_->lookAt(name, 0.5f)) return std::string("could not look at ") + name;
    if (!bot_->press("OpenDoorButton")) return std::string("no open button at ") + name;
    // press has already run one frame after the click; this second one gives the scene another
    // update before the caller checks it.
    bot_->frame();
    return {};
}

// Runs until the scene is no longer "Scene" or the frames are used up: 25 seconds gives at most
// 1500. The text must have been seen at least once and the menu reached, and each has its own
// message.
std::string EscapePlaythrough::congratulatedAndAtTheMenu(float seconds) {
    bool congratulated = false;
    for (int n = 0; n < seconds * 60 && world_.sceneName() == "Scene"; ++n) {
        bot_->frame();
        // Latched, so a text that shows and goes again still counts. Once it is true the path is
        // no longer looked up, which matters in the frame that changes scene, where at() would
        // throw if the canvas is gone.
        congratulated = congratulated || shown("EscapeCanvas/CongratulationsText");
    }
    if (!congratulated) return "no congratulation showed";
    return unless(world_.sceneName() == "Menu", "the game did not go back to the menu");
}

// Every game starts locked in the cellar room with the bed: the lockpick, the lock, the open button.
std::vector<EscapePlaythrough::Step> EscapePlaythrough::afterTheStartRoom(std::vector<Step> rest) {
    // Static because the steps run after this function has returned: they capture only this, and a
    // captured reference to a local string would dangle.
    static const std::string door = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
    std::vector<Step> steps = {
        {"the lockpick",
         [this] {
             return takeOrUse("Lockpick", {-14, -6, -14});
         }},
        {"picking the start room's lock",
         [this]() -> std::string {
             if (!bot_->walkToPoint({-16.9f, -6, -8}, 0.5f, 20)) return "could not walk to the lock";
             if (!bot_->lookAt("lockpickCollider1", 0.5f)) return "could not look at the lock";
             auto& ui = world_.system<platform::ui::UiSystem>();
             if (!ui.pressByName("PickLockButton")) return "no hold button at the lock";
             // The button stays held across these frames. The loop ends as soon as the tag changes
             // and gives up after 660 frames, eleven seconds at sixty a second; the button is let
             // go in both cases before the result is judged.
             for (int n = 0; n < 11 * 60 && at(door).tag() != "innerdoorclosed"; ++n) bot_->frame();
             ui.releaseByName("PickLockButton");
             return unless(at(door).tag() == "innerdoorclosed", "not picked in about ten seconds");
         }},
        {"opening the start room's door",
         [this]() -> std::string {
             if (!bot_->lookAtPoint({-19.5f, -3.5f, -6})) return "could not look at the door";
             if (!bot_->press("OpenDoorButton")) return "no open button at the door";
             bot_->seconds(1);
             return unless(at(door).tag() == "innerdooropen", "the door stays shut");
         }},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// ---- the gate --------------------------------------------------------------------------------------

EscapePlaythrough::Result EscapePlaythrough::gate() {
    const std::string leaf = "Level/Grounds/Grind/Hinge/GateLeaf";
    // These are looked up once and captured by reference, which works because play finishes before
    // this function returns. The last step, in which the scene changes, reads none of them.
    auto& ray = at("PickUpHolder").require<fivedays::PickUpSystem>();
    auto& inventory = at("GameController").require<fivedays::InventorySystem>();
    auto& exits = at("GameController").require<fivedays::CheckExitDoors>();
    return play(afterTheStartRoom({
        {"the fuse into the gate panel",
         [&]() -> std::string {
             // Passing on the helper's own text makes the step report the exact stage that failed,
             // and the rest of the step is skipped.
             if (auto why = takeOrUse("GateFuse", {14, -6, 10}); !why.empty()) return why;
             if (auto why = takeOrUse("FusePlaceColl", {-11, -6, -15}); !why.empty()) return why;
             return unless(
                 ray.fuseInPlace && shown("Fixtures/Cellar/GatePanel/GateFuseInPlace") && !inventory.handgatefuse,
                 "the fuse is not in its socket");
         }},
        {"the generator's cable and its start",
         [&]() -> std::string {
             if (auto why = takeOrUse("GeneratorCable", {20, -6, -13}); !why.empty()) return why;
             if (auto why = takeOrUse("GeneratorCable_InPlaceCollider", {-2.6f, -6, -11.5f}); !why.empty()) return why;
             if (auto why = pressOpenAt("GeneratorButton"); !why.empty()) return why;
             auto& generator = at("GameController").require<fivedays::generatorController>();
             return unless(generator.cableOK && generator.generatorOn, "the generator does not run");
         }},
        {"the camera monitor's button unlocking the gate",
         [&]() -> std::string {
             if (auto why = takeOrUse("CamMonitorButton", {-8.2f, -6, -14.5f}); !why.empty()) return why;
             // Unlocked is not yet open: the leaf must read gateclosed, and escapeStop must be
             // hidden.
             return unless(at(leaf).tag() == "gateclosed" && !shown("Level/Grounds/Grind/escapeStop"),
                           "the gate is still locked");
         }},
        // At the gate (the drawbridge is a chain of its own): the open button opens it.
        {"opening the gate",
         [&]() -> std::string {
             placePlayer({0, 0, -67.5f});
             // Past the padlock, which hangs in the middle.
             const auto& t = at(leaf).transform();
             if (!bot_->lookAtPoint(t.position() - t.right() * 2.0f, 0.5f)) return "could not look at the gate";
             if (!bot_->press("OpenDoorButton")) return "no open button at the gate";
             bot_->seconds(2.5f);
             return unless(at(leaf).tag() == "Untagged" && shown("Level/Grounds/Grind/escapeTrigger"),
                           "the gate did not open");
         }},
        {"walking out through the gate",
         [&]() -> std::string {
             // From z -67.5, the point at z -80 lies straight along negative z. No route is
             // planned: the stick is held full forward for at most 360 frames, until the win flag
             // is set.
             if (!bot_->turnToward({0, 0, -80})) return "could not turn to the road";
             bot_->push({0, 1});
             for (int n = 0; n < 6 * 60 && !exits.playerWon; ++n) bot_->frame();
             // The stick finger stays down until it is lifted, so it is released even when the
             // loop ran out; otherwise the push would carry on into whatever runs next.
             bot_->releaseStick();
             return unless(exits.playerWon && shown("EscapeSets/GateEscapeScene"),
                           "no escape; he stopped at " + at2(bot_->feet()));
         }},
        {"the congratulation and the menu", [&] { return congratulatedAndAtTheMenu(25); }},
    }));
}

// ---- the train -------------------------------------------------------------------------------------

EscapePlaythrough::Result EscapePlaythrough::train() {
    const std::string car = "Level/Station/Subway_Train";
    auto& ray = at("PickUpHolder").require<fivedays::PickUpSystem>();
    auto& exits = at("GameController").require<fivedays::CheckExitDoors>();
    auto& robot = at("SubwayRobotParent").require<fivedays::TicketRobotScript>();
    // The two door pairs are run by different component types, so the number picks the type as
    // well as the path: pair 2 reads OpenCloseTrainDoors2 on trainDoorPair2.
    auto pairOpen = [&](int pair) {
        const std::string path = car + "/trainDoorPair" + std::to_string(pair);
        if (pair == 1) return at(path).require<fivedays::OpenCloseTrainDoors>().DoorOpen;
        return at(path).require<fivedays::OpenCloseTrainDoors2>().DoorOpen;
    };
    return play(afterTheStartRoom({
        {"the coin",
         [&] {
             return fetch("Coin", {18, 0, -9});
         }},
        {"the coin into the ticket machine",
         [&]() -> std::string {
             placePlayer({52, -12, 8});
             if (auto why = takeOrUse("CoinInput", {55.5f, -12, 9}); !why.empty()) return why;
             return unless(ray.ticketPaid, "the machine took no coin");
         }},
        {"the ticket",
         [&]() -> std::string {
             if (auto why = takeOrUse("Subway_TicketAutomatButton", {56.5f, -12, 9}); !why.empty()) return why;
             if (!bot_->lookAt("Subway_TrainTicket", 0.5f)) return "no ticket came out";
             if (!bot_->pickUp()) return "no pick-up button at the ticket";
             return unless(!robot.noTicket, "the robot sees no ticket");
         }},
        {"the door activator on the train's sensor",
         [&]() -> std::string {
             if (auto why = takeOrUse("DoorActivator", {56, -12, 6}); !why.empty()) return why;
             if (auto why = takeOrUse("ActivateDoors", {80, -12, 5.5f}); !why.empty()) return why;
             bot_->seconds(2);
             return unless(robot.AfterDoorsActivated && pairOpen(1) && pairOpen(2), "the train's doors did not open");
         }},
        {"the electric switch into its box",
         [&]() -> std::string {
             if (auto why = fetch("ElectricSwitch", {14, 12, -7}); !why.empty()) return why;
             placePlayer({44, -12, 8});
             if (auto why = takeOrUse("ElectricSwitchPlace", {46.4f, -12, 4}); !why.empty()) return why;
             return unless(shown("Fixtures/Station/StationSet/ElectricSwitchInPlace"), "the switch is not in");
         }},
        {"the three levers",
         [&]() -> std::string {
             // Each pass looks up the same object name again and presses once; power is checked
             // only after the third press.
             for (int n = 0; n < 3; ++n) {
                 if (!bot_->walkToPoint({46.4f, -12, 4}, 0.8f, 10)) return "could not walk to the box";
                 if (auto why = pressOpenAt("ElectricalLeverOff"); !why.empty()) return why;
                 bot_->seconds(0.5f);
             }
             return unless(exits.trainHasPower, "the line has no power");
         }},
        {"the train key",
         [&]() -> std::string {
             if (auto why = fetch("TrainKey", {-16, 18, 5}); !why.empty()) return why;
             if (auto why = fit("TrainKeyPlace", {100.5f, -12, 14.3f}); !why.empty()) return why;
             return unless(exits.trainKeyIsOK, "the key is not in");
         }},
        {"the accelerator lever",
         [&]() -> std::string {
             if (auto why = fetch("Accelerator", {20, 18, -7}); !why.empty()) return why;
             if (auto why = fit("AcceleratorPlace", {100.5f, -12, 14.3f}); !why.empty()) return why;
             return unless(shown("Fixtures/Station/StationSet/Accelerator_InPlace"), "the lever is not in");
         }},
        {"shutting the train's doors",
         [&]() -> std::string {
             // From inside the car, at each pair's button.
             for (auto [pair, standAt] : {std::pair{1, Vec3(81.5f, -12, 10)}, std::pair{2, Vec3(95.5f, -12, 10)}}) {
                 placePlayer(standAt);
                 const std::string button = "TrainDoorButton" + std::to_string(pair);
                 if (auto why = pressOpenAt(button.c_str()); !why.empty()) return why;
             }
             // Both presses are made before the wait, so the two seconds cover both pairs. The
             // flags that had to be true after the activator must now be false.
             bot_->seconds(2);
             return unless(!pairOpen(1) && !pairOpen(2), "a door pair stays open");
         }},
        {"pushing the accelerator",
         [&]() -> std::string {
             placePlayer({100.5f, -12, 14.3f});
             // Depends on the accelerator step: the lever aimed at is the one that had to be
             // visible at its end.
             if (!bot_->lookAt("Accelerator_InPlace", 0.5f)) return "could not look at the lever";
             if (!bot_->pickUp()) return "no pick-up button at the lever";
             return unless(exits.trainEscapeIsOn, "the train does not leave");
         }},
        {"the congratulation and the menu", [&] { return congratulatedAndAtTheMenu(40); }},
    }));
}

// ---- the balloon -----------------------------------------------------------------------------------

// Its parts lie all over the grounds and the house: the bot is set down by each one in turn,
// walks to it, takes it, and is set down by the balloon's place to fit it.
EscapePlaythrough::Result EscapePlaythrough::balloon() {
    // The fitting spots are offsets from this one point: the basket's, for instance, is site plus
    // (0, 0, -3), that is (-36, 0, -37).
    const Vec3 site{-36, 0, -34};
    const std::string basket = "Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace";
    auto& ray = at("PickUpHolder").require<fivedays::PickUpSystem>();
    auto& filler = at("GameController").require<fivedays::BalloonFillController>();
    auto& exits = at("GameController").require<fivedays::CheckExitDoors>();
    return play(afterTheStartRoom({
        {"the basket",
         [&]() -> std::string {
             if (auto why = fetch("BalloonBasket", {-40, 0, 36}); !why.empty()) return why;
             if (!shown("ItemFixtures/BalloonBasketMark")) return "its place is not marked while it is carried";
             if (auto why = fit("PlaceKorgHere", site + Vec3(0, 0, -3)); !why.empty()) return why;
             return unless(shown(basket), "the basket is not in its place");
         }},
        {"the second part",
         [&]() -> std::string {
             if (auto why = fetch("BalloonPart2", {0, 18, -6}); !why.empty()) return why;
             if (auto why = fit("AirballonPart2_Collider", site + Vec3(0, 0, 5.5f)); !why.empty()) return why;
             // The fitted parts are children of the basket, so they read as shown only if the
             // basket is active too. That is why it has to be placed first.
             return unless(shown(basket + "/BalloonPart2_InPlace"), "the part is not in");
         }},
        {"the propane tank",
         [&]() -> std::string {
             const char* propane = nullptr;
             // The loop does not stop at a match, so the last one present is used: with Propane2
             // and Propane4 in the scene, Propane4 is fetched.
             for (const char* p : {"Propane1", "Propane2", "Propane3", "Propane4"})
                 if (world_.find(p)) propane = p;
             if (!propane) return "the day's layout put out no tank";
             // Starts him 3 units to the side, a little outside the 2.5 at which fetch counts as
             // arrived, and half a unit below the tank's own position.
             const Vec3 near = world_.find(propane)->transform().position() + Vec3(3, -0.5f, 0);
             if (auto why = fetch(propane, near); !why.empty()) return why;
             if (auto why = fit("PropaneTank_Collider", site + Vec3(3.5f, 0, 0)); !why.empty()) return why;
             return unless(shown(basket + "/PropaneTank_InPlace"), "the tank is not in");
         }},
        {"the gas valve",
         [&]() -> std::string {
             if (auto why = fetch("GasValve", {40, 0, 44}); !why.empty()) return why;
             if (auto why = fit("GasValve_Collider", site + Vec3(0, 0, -2.6f)); !why.empty()) return why;
             return unless(shown(basket + "/GasValve_InPlace"), "the valve is not in");
         }},
        {"the envelope",
         [&]() -> std::string {
             if (auto why = fetch("BalloonPart3", {-14, 0, 50}); !why.empty()) return why;
             if (auto why = fit("BalloonCollider", site + Vec3(0, 0, -3.2f)); !why.empty()) return why;
             return unless(shown(basket + "/BalloonPart3_InPlace"), "the envelope is not in");
         }},
        {"the gas turned on",
         [&]() -> std::string {
             // Nothing is placed here: the target is the valve fitted two steps earlier, and the
             // button turns it. The flag is read after 1.2 seconds, not at once.
             if (auto why = fit("GasValve_InPlace", site + Vec3(0, 0, -2.6f)); !why.empty()) return why;
             bot_->seconds(1.2f);
             return unless(ray.gasvalveIsOn, "the gas is off");
         }},
        {"the burner lit",
         [&]() -> std::string {
             if (auto why = fetch("Matches", {14, 0, -11}); !why.empty()) return why;
             if (auto why = fit("TurnOnFlameCollider", site + Vec3(0, 0, -2.6f)); !why.empty()) return why;
             return unless(shown(basket + "/Flamethrower") && filler.isFilling, "the envelope is not filling");
         }},
        {"climbing into the basket",
         [&]() -> std::string {
             placePlayer(site + Vec3(0, 0, -2.6f));
             if (auto why = pressOpenAt("AirballonPart1_InPlace"); !why.empty()) return why;
             bot_->seconds(0.5f);
             return unless(filler.playerInBalloon, "he is not in the basket");
         }},
        {"the balloon full and rising",
         [&]() -> std::string {
             // Waits up to 900 frames for take-off, then five seconds more, so that the height
             // check has a rise to measure; the site itself lies at height 0.
             for (int n = 0; n < 15 * 60 && !filler.hasTakenOff; ++n) bot_->frame();
             if (!filler.hasTakenOff) return "the balloon did not take off";
             bot_->seconds(5);
             const float height = bot_->feet().y;
             return unless(height > 2, "he does not rise with it (feet at " + at2(bot_->feet()) + ")");
         }},
        {"the escape fifteen seconds after take-off",
         [&]() -> std::string {
             // Five seconds have already gone in the previous step, so these 660 frames reach
             // about sixteen seconds after take-off, one more than the fifteen expected.
             for (int n = 0; n < 11 * 60 && !exits.playerWon; ++n) bot_->frame();
             return unless(exits.playerWon && shown("EscapeSets/BalloonEscapeScene"), "no escape started");
         }},
        {"the congratulation and the menu", [&] { return congratulatedAndAtTheMenu(40); }},
    }));
}

}  // namespace bots
