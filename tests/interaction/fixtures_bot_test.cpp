// The puzzle chains played by the test bot through the on-screen controls, in the game scene:
// the three escapes to their ends, and the shelf that blocks a door.
#include <gtest/gtest.h>

#include "interaction/doorhelpers.hpp"
#include "tests/support/escape_playthroughs.hpp"
#include "tests/support/scene_with_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

class ChainsPlayed : public fixtures::SceneWithBot {
protected:
    // The chains are played with the enemies left out (Practice), so that a run is about them.
    void SetUp() override {
        store.setInt("DifficultyData", 4);
        play(5);
    }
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
