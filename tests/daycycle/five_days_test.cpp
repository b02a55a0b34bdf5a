// The five-day loop played end to end in the game scene by the test bot: each catch ends a day,
// the house and its enemies are reset and the next day opens with its marks; the fifth catch
// plays a game-over scene and the menu comes back, from where Play starts a fresh game.
//
// The old woman's own catch (her brain) is not in the game yet: the test raises her catch flag
// and zoom request as her catch does, with her standing in front of the player.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <memory>

#include "daycycle/endday.hpp"
#include "daycycle/playercaught.hpp"
#include "interaction/inventorysystem.hpp"
#include "platform/core/math.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_system.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"
#include "tests/support/player_bot.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

constexpr const char* kEye = "Player/CameraPivot/CameraShakeAnim/Main Camera";
constexpr const char* kCellDoor = "Level/House/Cellar/Doors/cellardoor1/CellarDoor";
constexpr const char* kKrollaHead = "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head";

class FiveDays : public fixtures::GameScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;

    void SetUp() override {
        store.setInt(keys::introOnOff, 1);
        store.setInt(keys::GDPRoption, 1);
        load(7);
    }
    void TearDown() override {
        bot.reset();
        GameScene::TearDown();
    }
    FPSControllerNEW& player() const { return component<FPSControllerNEW>("Player"); }
    playerCaught& caught() const { return component<playerCaught>("Player"); }
    // Runs until the day opening hands the controls over; false if it does not within the limit.
    bool untilControlsAreBack(float limit = 30) {
        double from = now();
        while (now() - from < limit) {
            frames(1);
            if (!player().playerCaught && active("PlayerControls/JoystickParent")) return true;
        }
        return false;
    }
    float blackness() const { return component<platform::ui::Image>("DayCanvas/BlackScreen").drawColor().a; }
    bool inBed() const {
        Vec3 d = at("Player").transform().position() - at("Level/Places/PlayerSpawnPosition_1").transform().position();
        return glm::length(platform::Vec2(d.x, d.z)) < 0.05f;
    }
    float degreesFromEyeTo(const char* target) const {
        platform::Transform& eye = at(kEye).transform();
        return platform::math::angleBetween(eye.forward(), at(target).transform().position() - eye.position());
    }
    void oldWomanCatches() {
        caught().krollaTakePlayer = true;
        caught().startFOV = true;
    }
    void checkDayMarks(int day) {
        auto& steps = component<Footsteps>("Player/CameraPivot");
        EXPECT_EQ(steps.hurt, day == 2 || day == 3) << "day " << day;
        EXPECT_EQ(steps.morehurt, day >= 4) << "day " << day;
        EXPECT_EQ(active("DayProps/bloodOnGround"), day >= 3) << "day " << day;
        EXPECT_EQ(active("DayProps/bloodDay4"), day >= 4) << "day " << day;
    }
};

}  // namespace

TEST_F(FiveDays, five_catches_end_five_days_then_the_menu_starts_a_fresh_game_at_day_one) {
    ASSERT_TRUE(untilControlsAreBack());
    EXPECT_EQ(day().DayCounter, 1);
    checkDayMarks(1);
    bot = std::make_unique<bots::PlayerBot>(*world);

    // Day 1: the player gets out of his cell (the lock picked, as the lock-picking game leaves
    // it), opens its door with the open button and takes the teddy from the hall.
    at(kCellDoor).setTag("innerdoorclosed");
    ASSERT_TRUE(bot->walkToPoint({-18, -6, -9}, 0.5f, 30));
    ASSERT_TRUE(bot->lookAtPoint({-18, -3.5f, -6}));
    ASSERT_TRUE(bot->press("OpenDoorButton"));
    bot->seconds(1);
    ASSERT_EQ(at(kCellDoor).tag(), "innerdooropen");
    auto& hand = component<InventorySystem>("GameController");
    hand.handteddy = true;

    // The old woman steps up beside him and takes him: the view turns to her and zooms in, the
    // hand empties, the screen goes black.
    platform::Transform& eye = at(kEye).transform();
    Vec3 beside = eye.position() + eye.forward() * 3.0f + eye.right() * 2.5f;
    at("KrollaParent").transform().setPosition({beside.x, bot->feet().y, beside.z});
    float before = degreesFromEyeTo(kKrollaHead);
    oldWomanCatches();
    bot->seconds(1.5f);
    EXPECT_LT(degreesFromEyeTo(kKrollaHead), std::min(before, 5.0f)) << "from " << before;
    EXPECT_LE(component<platform::render::Camera>(kEye).fieldOfView, playerCaught::kZoomedFov);
    EXPECT_FALSE(hand.handteddy);
    // Her catch is a blow in this scene: the day ends 3.6 s after it, and the screen is black
    // 0.8 s later.
    bot->seconds(2.9f);
    EXPECT_FLOAT_EQ(blackness(), 1);

    // The house is reset under the black screen: the player in bed, the cell door shut and locked
    // again, the old couple at their start places.
    runFor(3.6f);
    EXPECT_TRUE(inBed());
    EXPECT_EQ(component<platform::render::Camera>(kEye).fieldOfView, 60);
    auto near = [this](const char* who, const char* place) {
        return glm::distance(at(who).transform().position(), at(place).transform().position()) < 0.5f;
    };
    EXPECT_TRUE(near("KrollaParent", "Level/Places/krollaStartPos1"));
    EXPECT_TRUE(near("GranpaParent", "Level/Places/granpaStartPos1"));
    runFor(2.1f);
    EXPECT_EQ(at(kCellDoor).tag(), "innerdoorlocked");
    EXPECT_EQ(day().DayCounter, 2);

    // Days 2 to 5, each ended by a catch; the day pictures and marks follow the count.
    for (int d = 2; d <= 5; ++d) {
        ASSERT_TRUE(untilControlsAreBack()) << "day " << d;
        EXPECT_EQ(day().DayCounter, d);
        checkDayMarks(d);
        EXPECT_FALSE(active(std::string("DayCanvas/Day") + std::to_string(d) + "Text")) << "its picture came and went";
        oldWomanCatches();
        for (int i = 0; i < 60 * 10 && day().DayCounter == d && !active("GameOverScenes/GameOverSceneCarScene"); ++i)
            frames(1);
    }

    // The fifth catch ends the game: the first game-over scene, then the menu.
    EXPECT_TRUE(active("GameOverScenes/GameOverSceneCarScene"));
    EXPECT_EQ(store.getInt(keys::GameOverSceneData), 1);
    for (int i = 0; i < 60 * 60 && world->sceneName() == "Scene"; ++i) frames(1);
    ASSERT_EQ(world->sceneName(), "Menu");
    bot.reset();

    // Play → the new-game options → the mission → the tips → play: a fresh game at day 1.
    frames(2);
    auto& ui = world->system<platform::ui::UiSystem>();
    for (const char* button : {"PlayButton", "ContinueButton", "ContinueButton", "PlayGameButton"}) {
        ASSERT_TRUE(ui.clickByName(button)) << button;
        frames(3);
    }
    ASSERT_EQ(world->sceneName(), "Scene");
    ASSERT_TRUE(untilControlsAreBack());
    EXPECT_EQ(day().DayCounter, 1);
    checkDayMarks(1);
    EXPECT_FALSE(component<InventorySystem>("GameController").handteddy);
    EXPECT_EQ(store.getInt(keys::randomNR), 2) << "the second game took the next object layout";
}
