// The puzzle chains played by the test bot through the on-screen controls, in the game scene.
#include <gtest/gtest.h>

#include "daycycle/balloonfillcontroller.hpp"
#include "daycycle/checkexitdoors.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/doorhelpers.hpp"
#include "interaction/generatorcontroller.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/daycycle/scene_fixture.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

class ChainsPlayed : public fixtures::GameScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;

    void SetUp() override {
        store.setInt("introOnOff", 1);
        load(5);
        runFor(17);
        bot = std::make_unique<bots::PlayerBot>(*world);
    }
    void TearDown() override {
        bot.reset();
        GameScene::TearDown();
    }
    void placePlayer(const Vec3& feet) {
        const Vec3 offset = bot->player().transform().position() - bot->feet();
        bot->player().transform().setPosition(feet + offset + Vec3(0, 0.05f, 0));
        bot->seconds(0.3f);
    }
    PickUpSystem& ray() const { return component<PickUpSystem>("PickUpHolder"); }
    InventorySystem& inventory() const { return component<InventorySystem>("GameController"); }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }

    // Walks up to a thing, looks at it and presses the pick-up button there.
    void takeOrUse(const char* name, const Vec3& standAt) {
        ASSERT_TRUE(bot->walkToPoint(standAt, 0.8f, 60))
            << "to " << name << " (at " << bot->feet().x << ", " << bot->feet().z << ")";
        ASSERT_TRUE(bot->lookAt(name, 0.5f)) << name;
        ASSERT_TRUE(bot->pickUp()) << "the pick-up button shows at " << name;
    }
};

TEST_F(ChainsPlayed, the_gate_chain_from_the_locked_start_room_to_the_open_gate) {
    // Out of the start room: the lockpick, the lock, the open button.
    takeOrUse("Lockpick", {-14, -6, -14});
    ASSERT_TRUE(bot->walkToPoint({-16.9f, -6, -8}, 0.5f, 20));
    ASSERT_TRUE(bot->lookAt("lockpickCollider1", 0.5f));
    auto& ui = world->system<platform::ui::UiSystem>();
    ASSERT_TRUE(ui.pressByName("PickLockButton")) << "the hold button shows at the lock";
    const std::string door = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
    for (int n = 0; n < 11 * 60 && at(door).tag() != "innerdoorclosed"; ++n) bot->frame();
    ui.releaseByName("PickLockButton");
    ASSERT_EQ(at(door).tag(), "innerdoorclosed") << "picked in about ten seconds";
    ASSERT_TRUE(bot->lookAtPoint({-19.5f, -3.5f, -6}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1);
    ASSERT_EQ(at(door).tag(), "innerdooropen");

    // The fuse into the gate panel's socket.
    takeOrUse("GateFuse", {14, -6, 10});
    ASSERT_TRUE(inventory().handgatefuse);
    takeOrUse("FusePlaceColl", {-11, -6, -15});
    EXPECT_TRUE(ray().fuseInPlace);
    EXPECT_TRUE(shown("Fixtures/Cellar/GatePanel/GateFuseInPlace"));
    EXPECT_FALSE(inventory().handgatefuse);

    // The cable onto the generator, and the generator started with the open button.
    takeOrUse("GeneratorCable", {20, -6, -13});
    takeOrUse("GeneratorCable_InPlaceCollider", {-2.6f, -6, -11.5f});
    auto& generator = component<generatorController>("GameController");
    EXPECT_TRUE(generator.cableOK);
    ASSERT_TRUE(bot->lookAt("GeneratorButton", 0.5f));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    EXPECT_TRUE(generator.generatorOn);

    // The camera monitor's button unlocks the gate.
    takeOrUse("CamMonitorButton", {-8.2f, -6, -14.5f});
    EXPECT_EQ(at("Level/Grounds/Grind/Hinge/GateLeaf").tag(), "gateclosed");
    EXPECT_FALSE(shown("Level/Grounds/Grind/escapeStop"));

    // At the gate (the drawbridge is a chain of its own): the open button opens it.
    placePlayer({0, 0, -67.5f});
    // Past the padlock, which hangs in the middle.
    const auto& leaf = at("Level/Grounds/Grind/Hinge/GateLeaf").transform();
    ASSERT_TRUE(bot->lookAtPoint(leaf.position() - leaf.right() * 2.0f, 0.5f));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    EXPECT_TRUE(at("Level/Grounds/Grind").require<platform::anim::Animation>().isPlaying("GrindOpenEscape"));
    EXPECT_EQ(at("Level/Grounds/Grind/Hinge/GateLeaf").tag(), "Untagged");
    EXPECT_TRUE(shown("Level/Grounds/Grind/escapeTrigger"));
}

// The balloon's parts lie all over the grounds and the house: the bot is set down by each one in
// turn, walks to it, takes it, and is set down by the balloon's place to fit it.
TEST_F(ChainsPlayed, the_balloon_chain_from_the_basket_to_the_burner_filling_the_envelope) {
    const Vec3 site{-36, 0, -34};
    auto fetch = [&](const char* item, const Vec3& near) {
        placePlayer(near);
        ASSERT_TRUE(bot->walkTo(item, 2.5f, 30)) << item;
        ASSERT_TRUE(bot->lookAt(item, 0.5f)) << item;
        ASSERT_TRUE(bot->pickUp()) << item;
    };
    auto fit = [&](const char* socket, const Vec3& standAt) {
        placePlayer(standAt);
        ASSERT_TRUE(bot->lookAt(socket, 0.5f)) << socket;
        ASSERT_TRUE(bot->pickUp()) << "the pick-up button shows at " << socket;
    };
    const std::string basket = "Fixtures/Grounds/BalloonSet/AirballonPart1_InPlace";

    fetch("BalloonBasket", {-40, 0, 36});
    EXPECT_TRUE(shown("ItemFixtures/BalloonBasketMark")) << "its place is marked while it is carried";
    fit("PlaceKorgHere", site + Vec3(0, 0, -3));
    EXPECT_TRUE(shown(basket));
    EXPECT_FALSE(shown("ItemFixtures/BalloonBasketMark"));

    fetch("BalloonPart2", {0, 18, -6});
    fit("AirballonPart2_Collider", site + Vec3(0, 0, 5.5f));
    EXPECT_TRUE(shown(basket + "/BalloonPart2_InPlace"));
    const char* propane = nullptr;
    for (const char* p : {"Propane1", "Propane2", "Propane3", "Propane4"})
        if (world->find(p)) propane = p;
    ASSERT_NE(propane, nullptr) << "the day's layout puts the tank at one of its places";
    fetch(propane, world->find(propane)->transform().position() + Vec3(3, 0, 0) - Vec3(0, 0.5f, 0));
    fit("PropaneTank_Collider", site + Vec3(3.5f, 0, 0));
    fetch("GasValve", {40, 0, 44});
    fit("GasValve_Collider", site + Vec3(0, 0, -2.6f));
    fetch("BalloonPart3", {-14, 0, 50});
    fit("BalloonCollider", site + Vec3(0, 0, -3.2f));
    for (const char* part : {"PropaneTank_InPlace", "GasValve_InPlace", "BalloonPart3_InPlace"})
        EXPECT_TRUE(shown(basket + "/" + part)) << part;

    fit("GasValve_InPlace", site + Vec3(0, 0, -2.6f));
    EXPECT_TRUE(ray().gasvalveIsOn);
    fetch("Matches", {14, 0, -11});
    fit("TurnOnFlameCollider", site + Vec3(0, 0, -2.6f));
    EXPECT_TRUE(shown(basket + "/Flamethrower"));
    EXPECT_TRUE(component<BalloonFillController>("GameController").isFilling);
}

// The train as far as the station is built: the ticket, the doors, the switch, the key and the
// lever; with no power on the line yet the lever refuses.
TEST_F(ChainsPlayed, the_train_chain_from_the_coin_to_the_accelerator_refusing_without_power) {
    auto fetch = [&](const char* item, const Vec3& near) {
        placePlayer(near);
        ASSERT_TRUE(bot->walkTo(item, 2.5f, 30)) << item;
        ASSERT_TRUE(bot->lookAt(item, 0.5f)) << item;
        ASSERT_TRUE(bot->pickUp()) << item;
    };
    auto use = [&](const char* fixture, const Vec3& standAt) {
        ASSERT_TRUE(bot->walkToPoint(standAt, 0.8f, 60)) << "to " << fixture;
        ASSERT_TRUE(bot->lookAt(fixture, 0.5f)) << fixture;
        ASSERT_TRUE(bot->pickUp()) << "the pick-up button shows at " << fixture;
    };
    fetch("Coin", {18, 0, -9});
    placePlayer({52, -12, 8});
    use("CoinInput", {55.5f, -12, 9});
    EXPECT_TRUE(ray().ticketPaid);
    use("Subway_TicketAutomatButton", {56.5f, -12, 9});
    ASSERT_TRUE(bot->lookAt("Subway_TrainTicket", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_FALSE(component<TicketRobotScript>("SubwayRobotParent").noTicket);

    use("DoorActivator", {56, -12, 6});
    use("ActivateDoors", {80, -12, 5.5f});
    EXPECT_TRUE(component<TicketRobotScript>("SubwayRobotParent").AfterDoorsActivated);
    EXPECT_TRUE(component<OpenCloseTrainDoors>("Level/Station/Subway_Train/trainDoorPair1").krolla_granpaCanOpen);

    fetch("ElectricSwitch", {14, 12, -7});
    placePlayer({44, -12, 8});
    use("ElectricSwitchPlace", {46.4f, -12, 4});
    EXPECT_TRUE(shown("Fixtures/Station/StationSet/ElectricSwitchInPlace"));

    fetch("TrainKey", {-16, 18, 5});
    placePlayer({100.5f, -12, 14.3f});
    ASSERT_TRUE(bot->lookAt("TrainKeyPlace", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_TRUE(component<CheckExitDoors>("GameController").trainKeyIsOK);
    fetch("Accelerator", {20, 18, -7});
    placePlayer({100.5f, -12, 14.3f});
    ASSERT_TRUE(bot->lookAt("AcceleratorPlace", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    ASSERT_TRUE(bot->lookAt("Accelerator_InPlace", 0.5f));
    ASSERT_TRUE(bot->pickUp());
    EXPECT_TRUE(shown("ItemCanvas/ItemHints/TrainNoPowerText"));
    EXPECT_FALSE(component<CheckExitDoors>("GameController").trainEscapeIsOn);
}

TEST_F(ChainsPlayed, the_shelf_pushed_before_door5_blocks_it_and_the_door_rattles) {
    const std::string door = "Level/House/Floor1/Doors/door5/Door";
    ASSERT_EQ(at(door).tag(), "innerdoorclosed");
    placePlayer({16.5f, 0, 6.5f});
    ASSERT_TRUE(bot->turnToward({0, 0, 6.5f}));
    auto& shelf = component<moveHylla>("Fixtures/Floor1/ShelfSet/Hylla");
    bool scraped = false;
    bot->push({0, 1});
    for (int n = 0; n < 4 * 60 && at(door).tag() != "innerdoorlocked"; ++n) {
        bot->frame();
        scraped = scraped || shown("Fixtures/Floor1/ShelfSet/Hylla/HyllaSound");
    }
    bot->releaseStick();
    EXPECT_EQ(at(door).tag(), "innerdoorlocked")
        << "the shelf stands at " << at("Fixtures/Floor1/ShelfSet/Hylla").transform().position().x;
    EXPECT_TRUE(scraped) << "it scrapes while it slides";
    bot->seconds(1);
    EXPECT_FALSE(shelf.hyllaMoves);
    EXPECT_FALSE(shown("Fixtures/Floor1/ShelfSet/Hylla/HyllaSound"));
}

}  // namespace
