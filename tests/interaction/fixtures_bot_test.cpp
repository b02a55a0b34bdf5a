// The puzzle chains played by the test bot through the on-screen controls, in the game scene:
// the three escapes to their ends, and the shelf that blocks a door.
#include <gtest/gtest.h>

#include "interaction/doorhelpers.hpp"
#include "tests/daycycle/scene_fixture.hpp"
#include "tests/support/escape_playthroughs.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

class ChainsPlayed : public fixtures::GameScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;

    // The chains are played with the enemies left out (Practice), so that a run is about them.
    void SetUp() override {
        store.setInt("introOnOff", 1);
        store.setInt("DifficultyData", 4);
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
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }
};

// Each escape played from the start bed to the congratulation and the menu; a run that stops
// says at which step and what it found there.
TEST_F(ChainsPlayed, the_gate_chain_from_the_start_bed_through_the_open_gate_to_the_menu) {
    const auto r = bots::EscapePlaythrough(*world).gate();
    EXPECT_TRUE(r.escaped) << "stopped at " << r.stoppedAt << ": " << r.why;
}

TEST_F(ChainsPlayed, the_train_chain_from_the_coin_to_the_train_leaving_and_the_menu) {
    const auto r = bots::EscapePlaythrough(*world).train();
    EXPECT_TRUE(r.escaped) << "stopped at " << r.stoppedAt << ": " << r.why;
}

TEST_F(ChainsPlayed, the_balloon_chain_from_the_basket_to_the_balloon_rising_and_the_menu) {
    const auto r = bots::EscapePlaythrough(*world).balloon();
    EXPECT_TRUE(r.escaped) << "stopped at " << r.stoppedAt << ": " << r.why;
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
