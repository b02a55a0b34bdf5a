// Held items used on the fixtures of the game scene: sockets, locks, machine buttons, the
// pedestals, the water barrel and the balloon's places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/fireplacetimer.hpp"
#include "interaction/fixturechecks.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pedistalscontroller.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"
#include "tests/daycycle/scene_fixture.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::GameObject;
using platform::Vec3;

namespace {

// Uses held items on the fixtures of the game scene and checks what each one takes, shows, unlocks
// or refuses. The player stays at one spot in the start room and the fixtures are brought to the
// eye one at a time, so no walking is involved. A typical step puts an item in hand with hold(),
// moves a fixture into view and presses with use(), then reads flags, names, tags and hints. Hints
// stay up for about 3 s, so letHintsGo() has to run before a step that counts them again.
const std::string kHints = "ItemCanvas/ItemHints/";

// Adds a bot and the helpers for holding, showing and using things to the loaded game scene. The
// state they share is the fixture now in view and the place it came from, which must be kept in
// step.
class FixturesInScene : public fixtures::GameScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;
    // This is a handle because a fixture may be destroyed by its own use. It then turns false and
    // nothing is moved back.
    platform::Handle<GameObject> lastInView_;
    std::vector<std::pair<platform::Handle<GameObject>, Vec3>> moved_;

    // The first day without the intro, the player in the start room looking north at the wall.
    void SetUp() override {
        // The setting is stored before the scene loads, so that it is in place when the scene
        // starts.
        store.setInt("introOnOff", 1);
        load(7);
        runFor(17);
        bot = std::make_unique<bots::PlayerBot>(*world);
        bot->standAt(Vec3(-15, -6, -12));
        // The target is at eye height, so the look is level and inView() can place things straight
        // ahead.
        ASSERT_TRUE(bot->lookAtPoint(eye().position() + Vec3(0, 0, 10)));
    }
    void TearDown() override {
        // The bot works on the world of the scene, so it goes before the base class takes the
        // scene down.
        bot.reset();
        GameScene::TearDown();
    }

    const platform::Transform& eye() const {
        return at("Player/CameraPivot/CameraShakeAnim/Main Camera/SeeRay").transform();
    }
    PickUpSystem& ray() const { return component<PickUpSystem>("PickUpHolder"); }
    InventorySystem& inventory() const { return component<InventorySystem>("GameController"); }
    PedistalsController& pedestals() const { return component<PedistalsController>("GameController"); }
    CheckExitDoors& exits() const { return component<CheckExitDoors>("GameController"); }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
    // This overload serves objects reached through a handle, which can still be found after a use
    // has renamed them.
    bool shown(const platform::Handle<GameObject>& object) const { return object->activeInHierarchy(); }
    bool hintShown(const std::string& hint) const { return shown(kHints + hint); }
    // Counts the hints switched on, so that a test can demand exactly one or none. The two names
    // listed here are added by hand because the table of hints does not cover them. A new hint
    // outside that table has to be added here as well, or it goes unnoticed.
    int hintsShown() const {
        int n = 0;
        for (const auto& h : items::hints()) n += (ray().*h.field)->activeSelf();
        for (const char* h : {"NoElectricityText", "cantStartGenYet"}) n += at(kHints + h).activeSelf();
        return n;
    }

    // The item in hand, as a pick-up leaves it (what was in hand goes without a copy falling in
    // front of the eye).
    void hold(const char* flag) {
        // Every item is cleared first, so exactly one flag and one hand object are on afterwards.
        // Nothing else a real pick-up may switch on is set here.
        for (const items::Held& other : items::heldItems()) {
            inventory().*other.flag = false;
            (ray().*other.pickUpHand)->setActive(false);
        }
        // The flag name finds the table entry that links the inventory flag with the object shown
        // in the hand.
        const items::Held& item = items::heldItem(flag);
        inventory().*item.flag = true;
        (ray().*item.pickUpHand)->setActive(true);
    }
    // Brings the fixture two units ahead of the eye, where the look ray meets it (what was
    // brought before goes back to its place).
    GameObject& inView(const std::string& path) {
        // The last fixture goes back before the position is recorded. Bringing the same one twice
        // in a row therefore records its own place again, not the spot before the eye.
        putBack();
        GameObject& thing = at(path);
        moved_.emplace_back(&thing, thing.transform().position());
        // Only the fixture itself is switched on. If a parent is hidden the test has to show that
        // parent first, as the gas valve test does.
        thing.setActive(true);
        thing.transform().setPosition(eye().position() + eye().forward() * 2.0f);
        // The look ray needs these frames to meet the fixture and update the button.
        frames(2);
        lastInView_ = &thing;
        return thing;
    }
    void putBack() {
        // The newest entry in moved_ belongs to lastInView_, since inView() sets both together.
        // Only the position is restored, so the fixture stays switched on.
        if (lastInView_ && !moved_.empty()) lastInView_->transform().setPosition(moved_.back().second);
        lastInView_ = nullptr;
    }
    // Looks at it and presses the pick-up button.
    void use(const std::string& path) {
        inView(path);
        // A failed ASSERT here leaves this helper but not the test that called it, so the checks
        // after a use() still run.
        ASSERT_TRUE(bot->pickUp()) << "the pick-up button shows at " << path;
        // A press left standing would act on the next fixture brought into view.
        EXPECT_FALSE(ray().pickUp) << "the press is used up at " << path;
    }
    // Hints go 3 s after the last one was shown, and the 0.2 s on top leave a margin.
    void letHintsGo() { runFor(3.2f); }
};

TEST_F(FixturesInScene, looking_at_a_fixture_offers_the_button_and_each_check_matches_its_own_fixture_only) {
    inView("Fixtures/Cellar/GatePanel/FusePlaceColl");
    EXPECT_TRUE(shown("PlayerControls/PickUpButton"));
    EXPECT_TRUE(shown("PlayerControls/MittPrick"));
    // A third of a second of plain looking must not use the socket, even though the button is
    // offered.
    frames(20);
    EXPECT_TRUE(world->find("FusePlaceColl")) << "looking uses nothing";
    // The panel is right next to the socket in the scene. Bringing it into view alone shows that
    // the button depends on the exact object looked at.
    inView("Fixtures/Cellar/GatePanel/CamMonitor");
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "the panel's body around the socket offers nothing";
}

TEST_F(FixturesInScene, the_camera_monitor_button_unlocks_the_gate_only_with_the_fuse_in_and_the_generator_running) {
    auto& generator = component<generatorController>("GameController");
    struct Case {
        bool fuse, running;
        const char* hint;  // null: the gate unlocks
    } cases[] = {
        {false, false, "ItNotWorkText"},
        {false, true, "ItNotWorkText"},
        {true, false, "NoElectricityText"},
        {true, true, nullptr},
    };
    // The unlocking row comes last because it changes the gate for good. The first row lacks both
    // conditions and shows the fuse hint, so the fuse is asked for before the power.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fuse " << c.fuse << ", generator " << c.running);
        ray().fuseInPlace = c.fuse;
        generator.generatorOn = c.running;
        use("Fixtures/Cellar/GatePanel/CamMonitorButton");
        // The button moves on every press, including those that are refused.
        EXPECT_TRUE(at("Fixtures/Cellar/GatePanel/CamMonitorButton")
                        .require<platform::anim::Animation>()
                        .isPlaying("PressCamButton"));
        if (c.hint) {
            EXPECT_TRUE(hintShown(c.hint));
            // Exactly one hint may show, even when both conditions are missing.
            EXPECT_EQ(hintsShown(), 1);
            EXPECT_EQ(ray().gate->tag(), "gatelocked");
            EXPECT_TRUE(shown(ray().escapeStop));
            // Without this wait the hint would still be counted in the next row.
            letHintsGo();
            continue;
        }
        EXPECT_EQ(hintsShown(), 0);
        EXPECT_EQ(ray().gate->tag(), "gateclosed") << "the open button opens it now";
        // The object that stops the escape goes and the one that triggers it appears. Both must
        // change together with the gate's tag.
        EXPECT_FALSE(shown(ray().escapeStop));
        EXPECT_TRUE(shown(ray().escapeTrigger));
        EXPECT_TRUE(shown(ray().gateUnlockedSound));
        const auto lamp = ray().Lamp->require<platform::render::Renderer>().material(0).color();
        EXPECT_EQ(lamp, platform::Color(0, 1, 0, 1));
        EXPECT_EQ(ray().MonitorScreen->require<platform::render::Renderer>().material(0).mainTexture,
                  ray().gateOpenTexture.asset);
        EXPECT_TRUE(at("Level/Grounds/Grind").require<platform::anim::Animation>().isPlaying("GrindOpenLittle"));
        EXPECT_TRUE(ray().gateLock->require<platform::anim::Animation>().isPlaying("GrindUnLocked"));
    }
}

TEST_F(FixturesInScene, the_accelerator_refuses_without_power_then_without_the_key_then_with_a_door_pair_open) {
    auto& pair2 = component<OpenCloseTrainDoors2>("Level/Station/Subway_Train/trainDoorPair2");
    struct Case {
        bool power, key, doorsOpen;
        const char* hint;  // null: the train leaves
    } cases[] = {
        {false, false, true, "TrainNoPowerText"},
        {false, true, false, "TrainNoPowerText"},
        {true, false, true, "needTrainKeyText"},
        {true, true, true, "NeedCloseDoorsText"},
        {true, true, false, nullptr},
    };
    // The order of refusal is power, then key, then doors. The first row fails on all three and
    // names the power, and the third has power but lacks the key with doors open and names the
    // key.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", key " << c.key << ", open " << c.doorsOpen);
        exits().trainHasPower = c.power;
        exits().trainKeyIsOK = c.key;
        // One open pair is enough to hold the train, so only pair 2 is changed between the rows.
        pair2.DoorOpen = c.doorsOpen;
        use("Fixtures/Station/StationSet/Accelerator_InPlace");
        if (c.hint) {
            EXPECT_TRUE(hintShown(c.hint));
            EXPECT_EQ(hintsShown(), 1);
            EXPECT_FALSE(exits().trainEscapeIsOn);
            letHintsGo();
            continue;
        }
        EXPECT_TRUE(exits().trainEscapeIsOn);
        // The name is changed once the train leaves, so the object is read through its handle.
        // This row has to stay last, because the old path no longer leads to it.
        EXPECT_EQ(ray().acceleratorInPlace->name(), "Accelerator_Forward") << "it acts once";
        EXPECT_EQ(hintsShown(), 0);
    }
}

TEST_F(FixturesInScene, a_vase_without_water_is_too_light_for_its_pedestal_and_the_barrel_fills_it_once) {
    // The vase goes through a full round here: placed empty, taken back, filled and placed again.
    // Each step needs the state left by the one before.
    hold("handvas");
    use("Fixtures/Floor1/PedestalSet/PedColl1");
    EXPECT_FALSE(inventory().handvas);
    EXPECT_FALSE(shown(ray().vas));
    EXPECT_TRUE(shown(ray().vas1InPlace));
    EXPECT_TRUE(pedestals().vas1InPlace);
    // The empty vase is still accepted and leaves the hand. The hint is added to that and does not
    // refuse it.
    EXPECT_TRUE(hintShown("needsToBeHeavier"));
    letHintsGo();

    use("Fixtures/Floor1/PedestalSet/PedColl1");
    EXPECT_EQ(hintsShown(), 0) << "a vase stands there: nothing to say";

    use("Fixtures/Floor1/BarrelSet/TunnaWater");
    EXPECT_TRUE(hintShown("barrelFullWaterText")) << "nothing in hand to fill";
    letHintsGo();

    // Pressing on the placed vase puts it back in the hand and clears the pedestal's flag, which
    // frees the pedestal for the second try.
    use("Fixtures/Floor1/PedestalSet/Vas1_InPlace");  // taken back from the pedestal
    ASSERT_TRUE(inventory().handvas);
    EXPECT_FALSE(pedestals().vas1InPlace);
    use("Fixtures/Floor1/BarrelSet/TunnaWater");
    // The water is noted with the pedestals and not with the item in hand, so it still counts once
    // the vase is set down.
    EXPECT_TRUE(pedestals().vas1Water);
    EXPECT_TRUE(hintShown("VaseFullWaterText"));
    letHintsGo();
    use("Fixtures/Floor1/BarrelSet/TunnaWater");
    EXPECT_TRUE(pedestals().vas1Water);
    // Neither the filling hint nor the one for an empty hand may show, so a full vase is told
    // apart from both cases.
    EXPECT_EQ(hintsShown(), 0) << "an already full vase: nothing happens";

    use("Fixtures/Floor1/PedestalSet/PedColl1");
    EXPECT_TRUE(pedestals().vas1InPlace);
    // The same placing gave needsToBeHeavier when the vase was empty, so the missing hint shows
    // that the water was taken into account.
    EXPECT_EQ(hintsShown(), 0) << "a filled vase is heavy enough";
}

TEST_F(FixturesInScene, the_gas_valve_turns_once_a_second_and_turning_it_off_puts_the_burner_out) {
    auto& balloon = component<BalloonFillController>("GameController");
    const std::string basket = "Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace/";
    // inView() switches on only the valve, so the basket that holds it has to be shown first or
    // the valve would stay hidden.
    at("Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace").setActive(true);
    at(basket + "GasValve_InPlace").setActive(true);
    use(basket + "GasValve_InPlace");
    EXPECT_TRUE(hintShown("NeedMoreBallonPartsText")) << "the second part is not on yet";
    EXPECT_FALSE(ray().gasvalveIsOn);
    letHintsGo();

    // The refusal above depended on this part alone, so the same press now turns the gas on.
    at(basket + "BalloonPart2_InPlace").setActive(true);
    use(basket + "GasValve_InPlace");
    EXPECT_TRUE(ray().gasvalveIsOn);
    EXPECT_TRUE(shown(ray().gasSound));
    EXPECT_TRUE(ray().gasvalveInPlace->require<platform::anim::Animation>().isPlaying("TurnOnGas"));
    // Half a second keeps the next press inside the one second in which the valve ignores a turn.
    runFor(0.5f);
    use(basket + "GasValve_InPlace");
    EXPECT_TRUE(ray().gasvalveIsOn) << "a second turn within the second is ignored";

    hold("handmatches");
    use(basket + "TurnOnFlameCollider");
    EXPECT_TRUE(shown(ray().flamethrower));
    // Lighting the burner is what starts the filling. It takes both the open valve and the matches
    // in hand.
    EXPECT_TRUE(balloon.isFilling);
    EXPECT_TRUE(inventory().handmatches) << "the matches stay in hand";

    // Together with the earlier 0.5 s this makes at least 1.1 s since the gas was turned on, so
    // the valve accepts a turn again.
    runFor(0.6f);
    use(basket + "GasValve_InPlace");
    EXPECT_FALSE(ray().gasvalveIsOn);
    EXPECT_FALSE(shown(ray().flamethrower));
    EXPECT_FALSE(shown(ray().gasSound));
    // Closing the valve has to stop the flame, the sound and the filling together, or the balloon
    // would go on filling without gas.
    EXPECT_FALSE(balloon.isFilling);
    // The matches are still in hand, so the refusal comes from the closed valve.
    use(basket + "TurnOnFlameCollider");
    EXPECT_TRUE(hintShown("NeedTurnOnGasFirst"));
}

TEST_F(FixturesInScene, the_basket_goes_onto_its_place_and_a_second_press_there_does_nothing) {
    hold("handballoonbox1");
    // hold() sets the flag and the hand object but not this mark, so it is shown by hand to let
    // the test see it disappear.
    inventory().balloonbox1MarkPlace->setActive(true);
    use("Level/Grounds/Garden/BalloonSite/PlaceKorgHere");
    EXPECT_FALSE(inventory().handballoonbox1);
    EXPECT_TRUE(shown(ray().balloonbox1InPlace));
    EXPECT_FALSE(shown(inventory().balloonbox1MarkPlace));
    EXPECT_FALSE(shown(ray().balloonbox1));
    EXPECT_FALSE(shown("ItemCanvas/DropButton"));

    // The hand is empty now, and the place is already taken. The second press must neither take
    // the basket away nor ask for anything.
    use("Level/Grounds/Garden/BalloonSite/PlaceKorgHere");
    EXPECT_EQ(hintsShown(), 0) << "nothing in hand: no hint either";
    EXPECT_TRUE(shown(ray().balloonbox1InPlace));
}

TEST_F(FixturesInScene, the_shed_key_drops_its_lock_and_the_shed_door_then_opens_and_stays_unlocked) {
    GameObject& door = at("Level/Grounds/Shed/ShedDoor/ShedDoorHolder");
    ASSERT_EQ(door.tag(), "sheddoorlocked");
    // Nothing is in hand yet, so this press checks the refusal and that the door stays locked.
    use("Level/Grounds/Shed/ShedLock");
    EXPECT_TRUE(hintShown("NeedShedKeyText"));
    EXPECT_EQ(door.tag(), "sheddoorlocked");

    hold("handshedkey");
    // The lock is renamed by its use, so the test keeps a reference instead of looking it up by
    // its path again.
    GameObject& lock = inView("Level/Grounds/Shed/ShedLock");
    ASSERT_TRUE(bot->pickUp());
    EXPECT_EQ(lock.name(), "ShedLockOpen");
    EXPECT_FALSE(lock.require<platform::physics::Rigidbody>().isKinematic) << "it drops off";
    EXPECT_TRUE(inventory().handshedkey) << "the key stays in hand";
    // The door reacts to the opened lock on its own, and needs a frame to do so.
    frames(1);
    EXPECT_EQ(door.tag(), "sheddoorclosed") << "the shed door takes the key's mark as its unlocking";

    auto& clips = door.require<platform::anim::Animation>();
    // The clips are played directly, without the open button, to see which tag the door takes at
    // the end of each movement.
    clips.play("ShedDoorOpen");
    runFor(1);
    EXPECT_EQ(door.tag(), "sheddooropen");
    clips.play("ShedDoorClose");
    runFor(1);
    // A door that still counted as locked would fall back to sheddoorlocked on closing.
    EXPECT_EQ(door.tag(), "sheddoorclosed") << "it no longer locks itself";
}

TEST_F(FixturesInScene, the_crib_rocks_once_and_never_once_the_teddy_lies_in_it) {
    use("Fixtures/Floor3/CribSet/Vagga");
    EXPECT_TRUE(hintShown("OldCribText"));
    EXPECT_TRUE(shown(ray().vaggaSound));
    letHintsGo();
    // The crib is brought back into view without a press, since what matters is that the button is
    // no longer offered.
    inView("Fixtures/Floor3/CribSet/Vagga");
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "once looked at, it is a crib like any other";

    // The first look already hides the button, so that mark is cleared to make the teddy the sole
    // reason left.
    ray().haveCheckedVagga = false;
    component<EnemyAIVexandria>("VexandriaParent").teddyInVagga = true;
    inView("Fixtures/Floor3/CribSet/Vagga");
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "with the teddy in it the crib is not offered";
}

TEST_F(FixturesInScene, each_socket_takes_its_item_shows_it_in_place_and_without_it_says_what_is_missing) {
    struct Case {
        const char* socket;  // path under Fixtures/ or Level/
        const char* flag;    // the item it takes
        const char* placed;  // what shows it there
        const char* hint;    // shown when pressed without the item (null: none)
        bool socketGoes;     // the socket's collider is destroyed or hidden once used
    } cases[] = {
        {"Level/Grounds/BridgeSite/Stolpe/BridgeCrankColl", "handbridgecrank",
         "Fixtures/Grounds/BridgeSet/BridgeCrankInPlace", "NeedBridgeCrankText", true},
        {"Fixtures/Cellar/GatePanel/FusePlaceColl", "handgatefuse", "Fixtures/Cellar/GatePanel/GateFuseInPlace",
         "NeedFuseText", true},
        {"Fixtures/Floor2/FireplaceSet/FirewoodPlaceColl", "handfirewood",
         "Fixtures/Floor2/FireplaceSet/FirewoodInPlace", "NeedFirewoodText", true},
        {"Fixtures/Cellar/GeneratorSet/GeneratorCable_InPlaceCollider", "handgencable",
         "Fixtures/Cellar/GeneratorSet/GencableInPlace", "somethingMissingHere", true},
        {"Fixtures/Cellar/GuillotineSet/GiljotinCutArea", "handcoconut", "Fixtures/Cellar/GuillotineSet/CoconutInPlace",
         "YouCanCutThingsText", true},
        {"Fixtures/Cellar/WeaponLockerSet/WeaponDoor", "handweaponkey",
         "Fixtures/Cellar/WeaponLockerSet/WeaponKeyInPlace", "NeedWeaponKeyText", false},
        {"Fixtures/Station/StationSet/ElectricSwitchPlace", "handelectricswitch",
         "Fixtures/Station/StationSet/ElectricSwitchInPlace", "somethingMissingHere", true},
        {"Level/Station/Subway_Train/TrainKeyPlace", "handtrainkey", "Fixtures/Station/StationSet/TrainKeyInPlace",
         "needTrainKeyText", true},
        {"Level/Station/Subway_Train/AcceleratorPlace", "handaccelerator",
         "Fixtures/Station/StationSet/Accelerator_InPlace", "needAcceleratorText", true},
    };
    // The rows run in one scene and their effects add up, which the checks after the loop rely on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.socket);
        // The handle is taken before the use, because the socket may be destroyed by it and could
        // then not be found by path.
        const platform::Handle<GameObject> socket(&at(c.socket));
        // The teddy fits none of these sockets, so the first press tests a wrong item in the hand
        // and not merely an empty one.
        hold("handteddy");
        use(c.socket);
        EXPECT_TRUE(c.hint ? hintShown(c.hint) : hintsShown() == 0);
        EXPECT_FALSE(shown(c.placed));
        letHintsGo();

        // This replaces the teddy with the right item. The socket is still there, since the
        // refused press did not use it up.
        hold(c.flag);
        const items::Held& item = items::heldItem(c.flag);
        use(c.socket);
        EXPECT_FALSE(inventory().*item.flag);
        EXPECT_FALSE(shown(ray().*item.pickUpHand));
        EXPECT_TRUE(shown(c.placed));
        EXPECT_FALSE(shown("ItemCanvas/DropButton"));
        EXPECT_EQ(hintsShown(), 0);
        // Destruction takes effect with the next frame, so the socket is examined after it.
        frames(1);
        // A destroyed socket gives a false handle and a hidden one is not active, so both count as
        // gone. The weapon door is the one row that expects its socket to remain.
        EXPECT_EQ(socket && socket->activeSelf(), !c.socketGoes) << "the socket takes one item";
    }
    // Beyond showing the item in place, some sockets unlock something further on. These checks
    // cover the effects that later puzzles read.
    EXPECT_EQ(ray().weaponDoor->name(), "WeapondoorUnlocked") << "the open button opens it now";
    EXPECT_EQ(ray().Slingshot->tag(), "slingshot") << "and the slingshot in it can be taken";
    EXPECT_TRUE(ray().fuseInPlace);
    EXPECT_TRUE(component<generatorController>("GameController").cableOK);
    EXPECT_TRUE(exits().trainKeyIsOK);
}

TEST_F(FixturesInScene, the_crank_lowers_the_bridge_once_and_the_matches_light_the_fire_and_send_the_crow_away) {
    at("Fixtures/Grounds/BridgeSet/BridgeCrankInPlace").setActive(true);
    use("Fixtures/Grounds/BridgeSet/BridgeCrankInPlace");
    EXPECT_TRUE(ray().bridgeIsDown);
    EXPECT_TRUE(ray().bridge->require<platform::anim::Animation>().isPlaying("BryggaNer"));
    EXPECT_TRUE(shown(ray().bridgeSound));
    // The crank itself is still in view, so the missing button comes from the bridge being down
    // and not from the look ray.
    inView("Fixtures/Grounds/BridgeSet/BridgeCrankInPlace");
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "the bridge is down: the crank is done";

    at("Fixtures/Floor2/FireplaceSet/FirewoodInPlace").setActive(true);
    // No item has been put in hand so far, so the wood is in place but cannot be lit.
    use("Fixtures/Floor2/FireplaceSet/FirewoodInPlace");
    EXPECT_TRUE(hintShown("NeedMatchesText"));
    hold("handmatches");
    // The crow is shown first, so that finding it gone afterwards can be put down to the fire.
    ray().Crow->setActive(true);
    use("Fixtures/Floor2/FireplaceSet/FirewoodInPlace");
    EXPECT_TRUE(component<FireplaceTimer>("GameController").fireIsStarted);
    EXPECT_TRUE(shown(ray().Fire));
    EXPECT_FALSE(shown(ray().Crow));
    EXPECT_TRUE(inventory().handmatches) << "the matches stay in hand";
}

TEST_F(FixturesInScene, the_crowbar_breaks_the_board_and_the_box_lock_once_each) {
    use("Fixtures/Cellar/CrowbarFixtures/BlockSkiva");
    EXPECT_TRUE(hintShown("NeedCrowbarText"));
    letHintsGo();
    hold("handcrowbar");
    // Breaking the board renames it, so the reference is kept to read its new name and its body.
    GameObject& board = inView("Fixtures/Cellar/CrowbarFixtures/BlockSkiva");
    ASSERT_TRUE(bot->pickUp());
    EXPECT_EQ(board.name(), "BlockSkivaOK");
    EXPECT_FALSE(board.require<platform::physics::Rigidbody>().isKinematic) << "it drops";
    // The crowbar is not handed out again, so this also shows that it survived breaking the board.
    GameObject& lock = inView("Fixtures/Cellar/CrowbarFixtures/BreakBoxLock");
    ASSERT_TRUE(bot->pickUp());
    EXPECT_EQ(lock.name(), "BreakBoxLockOK");
    EXPECT_TRUE(lock.require<platform::anim::Animation>().isPlaying("BreakWoodLock"));
    EXPECT_TRUE(inventory().handcrowbar);
    // The broken lock is still before the eye. The frames let the look ray meet it again and find
    // that it no longer offers anything.
    frames(2);
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "broken, it is offered no more";
}

}  // namespace

TEST(FixturesGenerator, the_committed_scene_part_clips_sounds_and_picture_are_what_the_generator_writes) {
    // This check needs python3 and the tools folder beside the assets, but no scene. The script is
    // run with --check and must end with status 0.
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_fixtures.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_fixtures.py and commit the result";
}
