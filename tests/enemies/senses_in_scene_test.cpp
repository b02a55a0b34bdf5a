// The enemies' senses in the game scene: things that fall on its floors reach the old woman, and
// her eye sees the player across the hall but not through its walls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "interaction/inventorysystem.hpp"
#include "platform/physics/rigidbody.hpp"
#include "tests/support/scene_with_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

class SensesInScene : public fixtures::SceneWithBot {
protected:
    void SetUp() override {
        play(11);
        // Only her eye is tested here: the old man, out on his rounds, is kept off the board.
        at("GranpaParent").setActive(false);
    }
    EnemyAIKrolla& krolla() const { return component<EnemyAIKrolla>("KrollaParent"); }
    void forget() {
        krolla().krollaHearObject = false;
        krolla().KrollaSearching = krolla().startTimerSearch = true;
    }
    static float flat(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }
};

TEST_F(SensesInScene, a_candlestick_that_falls_onto_the_living_room_floor_calls_the_old_woman_to_where_it_landed) {
    platform::GameObject& candlestick = at("NoiseSources/Ljusstake1");
    runFor(1);
    forget();
    EXPECT_EQ(world->find("TempNavObjects(Clone)"), nullptr) << "what stands on a table is quiet";
    // Knocked off the table's front edge.
    candlestick.transform().setPosition(candlestick.transform().position() + Vec3(0, 0, -1.4f));
    runFor(2);
    EXPECT_TRUE(krolla().krollaHearObject);
    EXPECT_FALSE(krolla().KrollaSearching);
    EXPECT_FALSE(krolla().startTimerSearch);
    platform::GameObject* marker = world->find("TempNavObjects(Clone)");
    ASSERT_NE(marker, nullptr);
    EXPECT_LT(flat(marker->transform().position(), candlestick.transform().position()), 0.8f);
    EXPECT_NEAR(marker->transform().position().y, 0, 0.8f) << "on the floor";
}

TEST_F(SensesInScene, an_item_the_player_drops_on_the_hall_floor_leaves_a_marker_both_enemies_can_find) {
    placePlayer({5, 0, -12}, 0);  // beside the hall's rug, which would silence the fall
    forget();
    auto& inventory = component<InventorySystem>("GameController");
    inventory.handshotgun = true;
    inventory.DropObject();
    runFor(2);
    EXPECT_TRUE(krolla().krollaHearObject);
    platform::GameObject* dropped = world->find("Shotgun(Clone)");
    platform::GameObject* marker = world->find("KrollaGranpaHearObj(Clone)");
    ASSERT_NE(dropped, nullptr);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->tag(), "noiseobject");
    EXPECT_LT(flat(marker->transform().position(), dropped->transform().position()), 1.0f);
}

TEST_F(SensesInScene, the_old_woman_sees_the_player_across_the_hall_once_the_cellar_is_open_and_not_through_a_wall) {
    platform::GameObject& her = at("KrollaParent");
    her.transform().setPosition({0, 0, -2});
    her.transform().setEulerAngles({0, 180, 0});  // facing south, down the hall
    // Heading down the hall too, so that her walk keeps her facing the player's end of it.
    krolla().target = &krolla().patrolPoint(1);
    placePlayer({0, 0, -12}, 0);
    krolla().seePlayer = false;
    bot->seconds(0.2f);
    EXPECT_FALSE(krolla().seePlayer) << "the eyes see nothing while the cellar door is locked";
    at("Level/House/Cellar/Doors/cellardoor1/CellarDoor").setTag("innerdoorclosed");
    bot->seconds(0.2f);
    EXPECT_TRUE(krolla().seePlayer);
    placePlayer({14, 0, -12}, 0);  // in the kitchen, behind the hall's east wall
    bot->seconds(0.2f);
    EXPECT_FALSE(krolla().seePlayer);
}

}  // namespace

TEST(SensesScenePart, the_committed_noise_sources_prefabs_and_sounds_match_their_generator) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_senses.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_senses.py and commit the result";
}
