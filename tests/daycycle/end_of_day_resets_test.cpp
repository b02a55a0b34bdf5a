// The two ends of a day side by side in the game scene: the one after a catch (EndDay) and the
// one under a bed (playerCaughtUnderBed). Each row spoils one piece of the day just before the
// reset and tells which of the two puts it back; then both go on to the next day, and the one
// under a bed on day 5 to the game over.
#include <gtest/gtest.h>

#include <functional>

#include "daycycle/endday.hpp"
#include "daycycle/playercaughtunderbed.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "interaction/fireplacetimer.hpp"
#include "interaction/inventorysystem.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/animation/head_look_at.hpp"
#include "platform/physics/character_controller.hpp"
#include "player/bedbutton.hpp"
#include "scene_fixture.hpp"
#include "settings/difficulty.hpp"
#include "settings/keys.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

constexpr const char* kKrollaEye = "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes";
constexpr const char* kGranpaEye = "GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/GranpaEyes";
constexpr const char* kKrollaHead = "KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head";
constexpr const char* kBed2Button = "PlayerControls/AllBedButtons/BedButton2";

enum class Ending { AfterACatch, UnderABed };

class EndOfDay : public fixtures::GameScene {
public:
    // For the table of pieces below.
    using GameScene::at;
    using GameScene::component;
    using GameScene::world;

    void SetUp() override { store.setInt(keys::introOnOff, 1); }
    // A new game, played until day 1 has handed over the controls.
    void startDayOne() {
        load();
        runFor(17);
    }
    EnemyAIKrolla& krolla() const { return component<EnemyAIKrolla>("KrollaParent"); }
    EndDay& endDay() const { return component<EndDay>("GameController"); }
    playerCaughtUnderBed& underBed() const { return component<playerCaughtUnderBed>("GameController"); }
    float krollaReach() const { return component<EnemyEye>(kKrollaEye).seeRange; }
    float granpaReach() const { return component<EnemyEyeGranpa>(kGranpaEye).seeRange; }
    float reachOfTheDifficulty() const { return currentRules(store)->seeRange; }

protected:
    // Starts the ending as the old woman's catch leaves things (for the one under a bed the player
    // first crawls under bed 2, whose button the bed's volume shows), spoils what it sweeps away
    // early, and runs it up to one frame before its reset.
    void runUpToTheReset(Ending ending, const std::function<void()>& spoilEarly) {
        krolla().playerGetCaught = true;
        spoilEarly();
        if (ending == Ending::AfterACatch) {
            endDay().startSequence(endDay().endDay());
            runFor(EndDay::kQuietAfter + EndDay::kResetAfter - 2 * kFrame);
        } else {
            at(kBed2Button).setActive(true);
            component<bedButton2>(kBed2Button).TaskOnClick();
            underBed().startSequence(underBed().EndDayUnderBed());
            runFor(playerCaughtUnderBed::kBeforeFade + playerCaughtUnderBed::kQuietAfter +
                   playerCaughtUnderBed::kOutAfter + playerCaughtUnderBed::kResetAfter - 2 * kFrame);
        }
    }
    // Runs to the frame in which the next day is counted: the reset has just run.
    void runThroughTheReset() {
        const int day = this->day().DayCounter;
        for (int i = 0; i < 30 && this->day().DayCounter == day; ++i) frames(1);
        ASSERT_EQ(this->day().DayCounter, day + 1) << "the next day opens";
    }
};

// A piece of the day: spoiled just before the reset (or, `early`, when the ending starts, for what
// it sweeps away before its reset), and whether each ending puts it back.
struct Piece {
    const char* what;
    std::function<void(EndOfDay&)> spoil;
    std::function<bool(const EndOfDay&)> putBack;
    bool afterACatch, underABed;
    bool early = false;
};

const Piece kPieces[] = {
    {"the old woman waits at her next point", [](EndOfDay& f) { f.krolla().waypointStop = false; },
     [](const EndOfDay& f) { return f.krolla().waypointStop; }, true, false},
    {"the old woman walks on from where she stands", [](EndOfDay& f) { f.krolla().waypointStop = true; },
     [](const EndOfDay& f) { return !f.krolla().waypointStop; }, false, true},
    {"her look under a bed and what she knew of it",
     [](EndOfDay& f) {
         auto& k = f.krolla();
         k.krollaLookUnderBed = k.hidingUnderBed2 = k.playerHidingUnderBed = true;
     },
     [](const EndOfDay& f) {
         const auto& k = f.krolla();
         return !k.krollaLookUnderBed && !k.hidingUnderBed2 && !k.playerHidingUnderBed;
     },
     false, true},
    {"her chase", [](EndOfDay& f) { f.krolla().krollaIsFollow = true; },
     [](const EndOfDay& f) { return !f.krolla().krollaIsFollow; }, true, false},
    {"the item in hand", [](EndOfDay& f) { f.component<InventorySystem>("GameController").handmatches = true; },
     [](const EndOfDay& f) { return !f.component<InventorySystem>("GameController").handmatches; }, false, true, true},
    {"the moat monster's hunt",
     [](EndOfDay& f) { f.component<MoatMonsterControls>("MoatMonsterParent").huntPlayer = true; },
     [](const EndOfDay& f) { return !f.component<MoatMonsterControls>("MoatMonsterParent").huntPlayer; }, true, false},
    {"the heads' look-at", [](EndOfDay& f) { f.component<platform::anim::HeadLookAt>(kKrollaHead).setEnabled(true); },
     [](const EndOfDay& f) { return !f.component<platform::anim::HeadLookAt>(kKrollaHead).enabled(); }, true, false},
    {"the player's capsule",
     [](EndOfDay& f) { f.component<platform::physics::CharacterController>("Player").radius = 0.5f; },
     [](const EndOfDay& f) { return f.component<platform::physics::CharacterController>("Player").radius == 0.2f; },
     true, false},
    {"the player's scale", [](EndOfDay& f) { f.at("Player").transform().setLocalScale(Vec3(2)); },
     [](const EndOfDay& f) { return f.at("Player").transform().localScale() != Vec3(2); }, true, false},
    // Under a bed the ending leaves them, but the old woman clears them as she wakes at her start.
    {"the noise markers", [](EndOfDay& f) { f.world->createObject("Marker").setTag("noiseobject"); },
     [](const EndOfDay& f) { return f.world->findAllWithTag("noiseobject").empty(); }, true, true},
    {"a bear trap dropped by the old woman", [](EndOfDay& f) { f.world->createObject("BearTrap(Clone)"); },
     [](const EndOfDay& f) { return !f.world->find("BearTrap(Clone)"); }, true, true, true},
    {"a bear trap that has snapped shut",
     [](EndOfDay& f) { f.world->createObject("SprungTrap").setTag("BearTrapActivated"); },
     [](const EndOfDay& f) { return f.world->findAllWithTag("BearTrapActivated").empty(); }, false, true},
    {"both eyes' reach after a dark corner",
     [](EndOfDay& f) {
         f.component<EnemyEye>(kKrollaEye).PlayerhideShadow();
         f.component<EnemyEyeGranpa>(kGranpaEye).PlayerhideShadow();
     },
     [](const EndOfDay& f) {
         return f.krollaReach() == f.reachOfTheDifficulty() && f.granpaReach() == f.reachOfTheDifficulty();
     },
     true, false},
    {"the fire", [](EndOfDay& f) { f.component<FireplaceTimer>("GameController").fireIsStarted = true; },
     [](const EndOfDay& f) { return !f.component<FireplaceTimer>("GameController").fireIsStarted; }, true, true},
    {"the hunt music",
     [](EndOfDay& f) { f.component<fadeUpDownKrollaHunt>("DaySounds/HuntMusic").krollaHunting = true; },
     [](const EndOfDay& f) { return !f.component<fadeUpDownKrollaHunt>("DaySounds/HuntMusic").krollaHunting; }, true,
     true},
    {"the old man's shotgun",
     [](EndOfDay& f) {
         f.at("GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/ShoulderR/ShotgunHand").setActive(false);
     },
     [](const EndOfDay& f) {
         return f.at("GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/ShoulderR/ShotgunHand").activeSelf();
     },
     true, true},
};

}  // namespace

TEST_F(EndOfDay, each_ending_resets_its_own_list_of_pieces_and_opens_the_next_day_in_bed) {
    for (Ending ending : {Ending::AfterACatch, Ending::UnderABed}) {
        const bool underABed = ending == Ending::UnderABed;
        SCOPED_TRACE(underABed ? "under a bed" : "after a catch");
        startDayOne();
        runUpToTheReset(ending, [&] {
            for (const Piece& piece : kPieces)
                if (piece.early) piece.spoil(*this);
        });
        for (const Piece& piece : kPieces)
            if (!piece.early) piece.spoil(*this);
        runThroughTheReset();
        for (const Piece& piece : kPieces)
            EXPECT_EQ(piece.putBack(*this), underABed ? piece.underABed : piece.afterACatch) << piece.what;

        const Vec3 spawn = at("Level/Places/PlayerSpawnPosition_1").transform().position();
        EXPECT_LT(glm::distance(at("Player").transform().position(), spawn), 0.01f) << "he wakes in bed";
        EXPECT_TRUE(active("Player"));
        EXPECT_FALSE(active("HidingPlaces/Bed2Hiding/UnderBed2")) << "and not under the bed";
        EXPECT_FALSE(component<bedButton2>(kBed2Button).PlayerHiding);
        EXPECT_FALSE(krolla().enabled()) << "she waits for the day opening";
    }
}

TEST_F(EndOfDay, found_under_a_bed_on_day_five_the_screen_goes_black_and_the_game_over_follows) {
    startDayOne();
    day().DayCounter = 5;
    component<bedButton2>(kBed2Button).TaskOnClick();
    underBed().startSequence(underBed().EndDayUnderBed());
    const double start = now();
    const float black = playerCaughtUnderBed::kBeforeFade + playerCaughtUnderBed::kFade;
    runUntil(start + black + 0.05);
    EXPECT_NEAR(component<platform::ui::Image>("DayCanvas/BlackScreen").fadeAlpha(), 1, 0.01)
        << "black 0.2 s after the 1.7 s wait";
    const int turn = store.getInt(keys::GameOverSceneData);
    while (store.getInt(keys::GameOverSceneData) == turn && now() - start < 12) frames(1);
    EXPECT_NEAR(now() - start, 1.7 + 2 + 3 + 0.1 + 1.1, 2 * kFrame) << "the game over starts";
    EXPECT_EQ(day().DayCounter, 5) << "no sixth day";
}
