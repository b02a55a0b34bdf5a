// The open button's look ray: which things it knows, in which order, and what a press does to
// them. A small world: the eye, the button on its canvas, the controller's machines and one thing
// at a time in front of the eye.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/items.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/mathisscontrols.hpp"
#include "interaction/opendoorssystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"

using namespace platform;
using fivedays::OpenDoorsSystem;

namespace {

// Fixed step for the whole file, so run(60) is one second.
constexpr float kFrame = 1.0f / 60;

// The parts are wired by hand through handles, so a test can flip one flag on one component and
// see what the button makes of it. Things under the ray are swapped with place, and presses go
// through pressButton.
class OpenButton : public ::testing::Test {
protected:
    // Declared before world, which is given its address: members are built in order and destroyed
    // in reverse, so the store outlives the world. The object references below need world to exist
    // first for the same reason.
    MemorySettings store;
    World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 11}};
    GameObject& controller = world.createObject("GameController");
    GameObject& player = world.createObject("Player");
    GameObject& eye = world.createObject("SeeRay");
    GameObject& canvas = world.createObject("Controls");
    GameObject& button = world.createObject("OpenDoorButton", &canvas.transform());
    GameObject& crouch = world.createObject("PlayerHukarSigButton");
    GameObject& robot = world.createObject("SubwayRobotParent");
    GameObject& holder = world.createObject("DoorHolder");
    // Set at the end of SetUp. The component belongs to its object in the world and is not freed
    // here.
    OpenDoorsSystem* doors = nullptr;
    // What place last put before the eye, or null. A test that destroys it has to clear this too,
    // or the next place would destroy it again.
    GameObject* thing = nullptr;

    void SetUp() override {
        for (const char* hint :
             {"NoElectricityText", "ItNotWorkText", "somethingBlockinDoorText", "MaybeBrakeGlassText"}) {
            hints_[hint] = &world.createObject(hint);
            hints_[hint]->setActive(false);
        }
        controller.addComponent<fivedays::generatorController>();
        controller.addComponent<fivedays::MathissControls>();
        controller.addComponent<fivedays::CheckExitDoors>();
        controller.addComponent<fivedays::BalloonFillController>();
        controller.addComponent<fivedays::disableText>();
        player.addComponent<physics::CharacterController>();
        // Switched off so that it does not move the player by itself; its flags can still be read
        // and written.
        player.addComponent<fivedays::FPSControllerNEW>().setEnabled(false);
        // Same height as the things place sets down, so the level ray meets them in the middle.
        eye.transform().setPosition({0, 2, 0});
        canvas.addComponent<ui::Canvas>();
        canvas.addComponent<ui::RectTransform>();
        auto& rect = button.addComponent<ui::RectTransform>();
        rect.sizeDelta = {160, 100};
        button.addComponent<ui::Image>();
        button.addComponent<ui::Button>();
        // Only its crouched flag is read here: the button itself stays off.
        crouch.setActive(false);
        crouch.addComponent<fivedays::playerCrawl>();
        robot.addComponent<fivedays::TicketRobotScript>();
        // The lock picker, the pick-up ray and the door system share this one object, which is why
        // pickUpHolder and lockpickHolder below both point to it.
        holder.addComponent<fivedays::LockpickDoor>();
        // The pick-up ray, whose hints are cleared with ours: the same hint objects.
        auto& pickUp = holder.addComponent<fivedays::PickUpSystem>();
        pickUp.setEnabled(false);
        // The hint table pairs a name with a pointer to a member. A name already made above reuses
        // that object, another gets a new hidden one, so the lookup that follows finds an entry
        // for every hint.
        for (const auto& hint : fivedays::items::hints()) {
            if (!hints_.count(hint.name)) {
                hints_[hint.name] = &world.createObject(hint.name);
                hints_[hint.name]->setActive(false);
            }
            pickUp.*hint.field = Handle<GameObject>(hints_.at(hint.name));
        }
        holder.addComponent<audio::AudioSource>().playOnAwake = false;
        auto& d = holder.addComponent<OpenDoorsSystem>();
        d.gameController = Handle<GameObject>(&controller);
        d.player = Handle<GameObject>(&player);
        d.doorRay = Handle<GameObject>(&eye);
        d.pickUpHolder = Handle<GameObject>(&holder);
        d.openDoorButton = Handle<GameObject>(&button);
        d.lockpickHolder = Handle<GameObject>(&holder);
        d.ticketRobot = Handle<GameObject>(&robot);
        d.checkPcrouch = Handle<GameObject>(&crouch);
        d.klickButton = sound("button_click");
        // Pairs each handle member with the name of its hint object. Only the first pair spells
        // out its type; the others take it from there.
        for (auto [field, name] : {std::pair{&OpenDoorsSystem::NoElectricityText, "NoElectricityText"},
                                   {&OpenDoorsSystem::ItNotWorkText, "ItNotWorkText"},
                                   {&OpenDoorsSystem::somethingBlockinDoorText, "somethingBlockinDoorText"},
                                   {&OpenDoorsSystem::MaybeBrakeGlassText, "MaybeBrakeGlassText"}})
            d.*field = Handle<GameObject>(hints_.at(name));
        // Carries a press on the button over to the door system: without it the button would show
        // and hide but a click would reach nothing.
        auto& press = button.addComponent<fivedays::pressOpenDoor>();
        press.doorScriptHolder = Handle<OpenDoorsSystem>(&d);
        press.btn1 = Handle<GameObject>(&button);
        doors = &d;
        // The handles are all set by now, so these first frames already run with the complete
        // wiring.
        run(2);
    }
    GameObject* hidden(const char* name) { return hints_.at(name); }
    // Hint objects by name. The world owns them, so the pointers are valid as long as it is.
    std::map<std::string, GameObject*> hints_;
    // Keeps the clip together with its asset name, the same name the tests use to count plays.
    AssetRef<audio::AudioClip> sound(const std::string& name) {
        return {name, world.assets().get<audio::AudioClip>(name)};
    }
    // Puts a box with this tag and name 3 units in front of the eye, with clips of these names.
    GameObject& place(const std::string& tag, const std::string& name = "Thing",
                      std::initializer_list<const char*> clips = {}) {
        if (thing) world.destroy(*thing);  // the ray leaves the last thing for nothing first
        run(2);
        GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0, 2, 3});
        // A thin plate: its near face is at 2.9 from the eye.
        o.addComponent<physics::BoxCollider>().setSize({2, 2, 0.2f});
        auto& player = o.addComponent<anim::Animation>();
        // With this off, a clip found playing was started by a press and not by the object's
        // creation.
        player.playAutomatically = false;
        for (const char* c : clips)
            player.addClip(std::make_shared<const anim::AnimationClip>(anim::AnimationClip::fromJson(
                nlohmann::json{{"name", c}, {"length", 0.5}, {"tracks", nlohmann::json::array()}}, c)));
        thing = &o;
        run(2);
        return o;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }
    // Returns whether the button could be clicked at that moment, not whether it is still shown
    // afterwards. The two frames let the door system act on the press before the caller looks at
    // the outcome.
    bool pressButton() {
        bool shown = world.system<ui::UiSystem>().clickByName("OpenDoorButton");
        run(2);
        return shown;
    }
    // Asks the current thing, so it needs a place before it.
    bool playing(const char* clip) { return thing->getComponent<anim::Animation>()->isPlaying(clip); }
    bool shown() const { return button.activeSelf(); }
    bool hintShown(const char* name) { return hidden(name)->activeSelf(); }
};

TEST_F(OpenButton, shows_only_while_the_ray_rests_on_something_it_knows) {
    struct Case {
        const char* tag;
        const char* name;
        bool shown;
    };
    // The cases mix rows found by tag with rows found by name: Spola shows although it is
    // Untagged, while an unknown tag such as walls shows nothing.
    for (const Case& c :
         {Case{"innerdoorclosed", "Thing", true}, Case{"walls", "Thing", false}, Case{"drawerLitenUte", "Thing", true},
          Case{"Untagged", "Spola", true}, Case{"Untagged", "Baklucka", false},  // the boot lid while it moves
          Case{"floor", "AirballonPart1_InPlace", true}, Case{"lockpickcollider", "Thing", true},
          Case{"brokenwindow", "Thing", false}, Case{"trainpairopen2", "Thing", true},
          Case{"smalldoorLocked", "Thing", true}, Case{"sprint1", "Thing", true}}) {
        place(c.tag, c.name);
        EXPECT_EQ(shown(), c.shown) << c.tag << " " << c.name;
    }
    if (thing) world.destroy(*thing);
    // The object is gone, so the pointer must not survive it.
    thing = nullptr;
    run(2);
    EXPECT_FALSE(shown()) << "nothing under the ray";
}

TEST_F(OpenButton, the_lock_on_a_door_is_the_lock_pickers_once_the_lockpick_is_found) {
    place("lockpickcollider");
    EXPECT_TRUE(shown());
    // The thing has not changed, only the flag: the row gives way on the next frames without the
    // ray having to leave the lock and return.
    holder.getComponent<fivedays::LockpickDoor>()->haveFoundLockpick = true;
    run(2);
    EXPECT_FALSE(shown());
}

TEST_F(OpenButton, the_broken_window_offers_the_climb_only_beside_it_and_standing) {
    place("brokenwindow");
    EXPECT_FALSE(shown());
    doors->canJumpIn = true;
    run(2);
    EXPECT_TRUE(shown());
    crouch.getComponent<fivedays::playerCrawl>()->PlayerHukarSig = true;
    // Switched off by hand because the crouched row neither shows nor hides the button. What is
    // checked is that it does not come back.
    button.setActive(false);
    run(2);
    EXPECT_FALSE(shown()) << "crouching, the window row does nothing at all";
}

TEST_F(OpenButton, nothing_is_offered_while_the_player_is_taken_or_caught) {
    place("innerdoorclosed");
    ASSERT_TRUE(shown());
    doors->playerTaken = true;
    run(2);
    EXPECT_FALSE(shown());
    // Lifted before the second flag is set, so that being caught is shown to hide the button on
    // its own.
    doors->playerTaken = false;
    player.getComponent<fivedays::FPSControllerNEW>()->playerCaught = true;
    run(2);
    EXPECT_FALSE(shown());
}

TEST_F(OpenButton, the_button_goes_when_something_else_showed_it_over_nothing) {
    // No thing has been placed, so the ray hits nothing and has no change of target to react to
    // when the button is switched on from outside.
    run(2);
    ASSERT_FALSE(shown());
    button.setActive(true);  // the day's opening gives the controls back
    run(2);
    EXPECT_FALSE(shown());
}

// Each thing fits one row by tag and another by name, and the order of rows decides, not the kind
// of match. The tag wins for innerdoorclosed on Spola, the name wins for MathissButton on
// gatelocked. With the lockpick found, the lock row stands aside and PianoLucka gets its turn.
TEST_F(OpenButton, where_two_rows_could_match_the_first_in_order_acts) {
    struct Case {
        const char* tag;
        const char* name;
        bool lockpickFound;
        const char* plays;
    };
    for (const Case& c : {Case{"innerdoorclosed", "Spola", false, "HouseDoorOpen"},
                          Case{"gatelocked", "MathissButton", false, "KlickMathissButton"},
                          Case{"lockpickcollider", "PianoLucka", true, "PianoOpen"},
                          Case{"innerdooropen", "BakluckaClose", false, "HouseDoorClose"},
                          Case{"traindooropen", "ElectricalLeverOff", false, "TrainDoorClose"}}) {
        holder.getComponent<fivedays::LockpickDoor>()->haveFoundLockpick = c.lockpickFound;
        // The thing carries the clips of the losing rows as well, so a wrong choice would have
        // something to play and would show up as the wrong clip.
        place(c.tag, c.name,
              {"HouseDoorOpen", "HouseDoorClose", "KlickMathissButton", "GateLocked", "PianoOpen", "ElectricSwitch",
               "TrainDoorClose", "openBaklucka"});
        ASSERT_TRUE(pressButton()) << c.name;
        EXPECT_TRUE(playing(c.plays)) << c.tag << " " << c.name;
    }
}

TEST_F(OpenButton, a_locked_door_rattles_once_per_press) {
    GameObject& d = place("innerdoorlocked", "Door", {});
    // The real clip from the assets, not a trackless one from place, so the door goes through its
    // proper rattle with the sound set below.
    d.getComponent<anim::Animation>()->addClip(world.assets().get<anim::AnimationClip>("level/HouseDoorLocked"));
    d.addComponent<audio::AudioSource>().playOnAwake = false;
    auto& door = d.addComponent<fivedays::OpenCloseDoors>();
    door.doorLockedLjud = sound("door_locked");
    auto& audio = world.system<audio::AudioSystem>();
    ASSERT_TRUE(pressButton());
    // Two seconds, far longer than the click: a request left standing would have rattled the door
    // again and raised the count.
    run(120);  // the finger's press is long over; the door still under the ray
    EXPECT_EQ(audio.timesPlayed("door_locked"), 1);
    ASSERT_TRUE(pressButton());
    run(60);
    EXPECT_EQ(audio.timesPlayed("door_locked"), 2);
    EXPECT_EQ(d.tag(), "innerdoorlocked");
}

// The tag is the door's state: innerdoorclosed, Untagged while it swings, then innerdooropen, and
// back the same way. Each press starts one such pass, which the sound counts confirm.
TEST_F(OpenButton, one_press_opens_a_closed_door_once_and_the_next_closes_it) {
    GameObject& d = place("innerdoorclosed", "Door", {});
    auto& clips = *d.getComponent<anim::Animation>();
    for (const char* c : {"level/HouseDoorOpen", "level/HouseDoorClose"})
        clips.addClip(world.assets().get<anim::AnimationClip>(c));
    d.addComponent<audio::AudioSource>().playOnAwake = false;
    auto& door = d.addComponent<fivedays::OpenCloseDoors>();
    door.doorOpen = sound("door_creak");
    door.doorClose = sound("door_close");
    ASSERT_TRUE(pressButton());
    EXPECT_EQ(d.tag(), "Untagged");
    EXPECT_FALSE(doors->openTheDoor) << "the request went with the tag";
    // About 0.67 seconds, enough for the swing to end and the new tag to be set. The button shows
    // again because the open door has a row of its own.
    run(40);
    EXPECT_EQ(d.tag(), "innerdooropen");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(door.DoorOpen);
    ASSERT_TRUE(pressButton());
    run(40);
    EXPECT_EQ(d.tag(), "innerdoorclosed");
    auto& audio = world.system<audio::AudioSystem>();
    EXPECT_EQ(audio.timesPlayed("door_creak"), 1);
    EXPECT_EQ(audio.timesPlayed("door_close"), 1);
}

TEST_F(OpenButton, a_prison_pin_is_pulled_once_and_then_offers_nothing) {
    GameObject& pin = place("sprint2", "Sprint2", {"sprintAnim"});
    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(playing("sprintAnim"));
    // Losing its tag is what makes the pin a one-time thing: no row matches it any more, the
    // button hides, and the second click finds nothing to press.
    EXPECT_EQ(pin.tag(), "Untagged");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(pressButton()) << "nothing more to pull";
}

TEST_F(OpenButton, a_blocked_door_rattles_and_says_so_the_first_time_only) {
    place("innerdoorblocked", "Door", {"HouseDoorLocked"});
    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(playing("HouseDoorLocked"));
    EXPECT_TRUE(hintShown("somethingBlockinDoorText"));
    EXPECT_TRUE(doors->blockingTextShowed);
    // Hidden by hand, so that if the second press showed it again the test would notice.
    hidden("somethingBlockinDoorText")->setActive(false);
    // One second outlasts the half-second clip, so finding it playing after the next press means
    // that it was started anew.
    run(60);
    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(playing("HouseDoorLocked"));
    EXPECT_FALSE(hintShown("somethingBlockinDoorText"));
}

TEST_F(OpenButton, train_doors_answer_only_once_the_activator_has_worked) {
    GameObject& pair = world.createObject("trainDoorPair1");
    auto& pairClips = pair.addComponent<anim::Animation>();
    pairClips.addClip(world.assets().get<anim::AnimationClip>("level/TrainPairOpen"));
    // The button under the ray and the doors it moves are different objects: the clip is checked
    // on the pair, not on the thing placed.
    doors->trainDoorPair1 = Handle<GameObject>(&pair);
    place("trainpairclosed", "TrainDoorButton1");
    auto& audio = world.system<audio::AudioSystem>();
    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(hintShown("ItNotWorkText"));
    EXPECT_FALSE(pairClips.isPlaying("TrainPairOpen"));
    // The same button with the same tag now opens the doors; this flag on the robot is all that
    // changed between the two presses.
    robot.getComponent<fivedays::TicketRobotScript>()->AfterDoorsActivated = true;
    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(pairClips.isPlaying("TrainPairOpen"));
    EXPECT_EQ(audio.timesPlayed("button_click"), 2) << "a click either way";
}

TEST_F(OpenButton, the_third_electric_lever_gives_the_train_power) {
    auto& exits = *controller.getComponent<fivedays::CheckExitDoors>();
    for (int lever = 1; lever <= 4; ++lever) {
        // A new lever each round, since a pulled one is renamed and no longer fits the row. The
        // count is kept by the door system and so runs on across levers.
        GameObject& o = place("Untagged", "ElectricalLeverOff", {"ElectricSwitch"});
        ASSERT_TRUE(pressButton()) << lever;
        EXPECT_EQ(o.name(), "ElectricalLeverOn");
        EXPECT_EQ(exits.trainHasPower, lever == 3) << lever;
        // Cleared after each round to show that power comes at exactly the third lever. Left set,
        // it would make the fourth look as if it had given power too.
        exits.trainHasPower = false;
    }
    EXPECT_EQ(doors->electricSwitchCount, 4);
}

TEST_F(OpenButton, the_dumbwaiter_button_needs_the_generator_except_on_the_easiest_level) {
    auto& lift = *controller.getComponent<fivedays::MathissControls>();
    // Level 0 goes first, while the hint is still hidden from SetUp. The setting changes between
    // presses in the same world, so it has to be read at the press and not once at the start.
    for (int difficulty : {0, 1}) {
        store.setInt("DifficultyData", difficulty);
        place("Untagged", "MathissButton", {"KlickMathissButton"});
        ASSERT_TRUE(pressButton());
        EXPECT_EQ(hintShown("NoElectricityText"), difficulty != 0) << difficulty;
        EXPECT_TRUE(playing("KlickMathissButton"));
    }
    // Both presses moved the button, but only the one on level 0 reached the lift.
    EXPECT_EQ(lift.buttonPresses, 1);
}

TEST_F(OpenButton, pressing_at_the_basket_twice_puts_the_player_in_and_takes_him_out) {
    GameObject& in = world.createObject("PlayerInBallon_Point");
    in.transform().setPosition({-36, 1, -34});
    GameObject& out = world.createObject("PlayerOutBallon_Point");
    out.transform().setPosition({-32, 1, -34});
    GameObject& basket = world.createObject("Basket");
    // These three are left unset by SetUp, as no other test here enters the basket.
    doors->PlayerInBallon_Point = Handle<Transform>(&in.transform());
    doors->PlayerOutBallon_Point = Handle<Transform>(&out.transform());
    doors->PlayerTempParentObjekt = Handle<Transform>(&basket.transform());
    auto& fps = *player.getComponent<fivedays::FPSControllerNEW>();
    auto& balloon = *controller.getComponent<fivedays::BalloonFillController>();
    place("floor", "AirballonPart1_InPlace");

    ASSERT_TRUE(pressButton());
    EXPECT_TRUE(fps.playerInBalloon);
    EXPECT_TRUE(balloon.playerInBalloon);
    // While inside, the player hangs under the basket so that he moves with it; getting out has to
    // leave him without a parent again.
    EXPECT_EQ(player.transform().parent(), &basket.transform());
    EXPECT_NEAR(glm::distance(player.transform().position(), in.transform().position()), 0, 1e-3);
    // The eye is not a child of the player, so the ray has rested on the basket all the time.
    // Moving him makes sure that the position checked below comes from the second press.
    player.transform().setPosition({0, 0, 0});  // back in front of the basket
    ASSERT_TRUE(pressButton());
    EXPECT_FALSE(fps.playerInBalloon);
    EXPECT_FALSE(balloon.playerInBalloon);
    EXPECT_EQ(player.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(player.transform().position(), out.transform().position()), 0, 1e-3);
}

}  // namespace
