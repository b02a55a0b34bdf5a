// Hiding under a bed in the game scene, from the old woman and from the old man when he plays
// alone: one who chased the player into the bed finds him there, the bed's view turns to the one
// who looks, the bed sounds once and the day ends; one who did not see him crawl in walks on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daycycle/granparestartreal.hpp"
#include "daycycle/startnewday.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/ui/image.hpp"
#include "player/bedbutton.hpp"
#include "player/bedeyes.hpp"
#include "player/camerafollowexample.hpp"
#include "settings/keys.hpp"
#include "tests/enemies/krolla_scene.hpp"
#include "tests/support/player_bot.hpp"

using fivedays::OldEnemyAI;
using platform::Vec3;

namespace {

// Who hunts the player: the old woman (the old man kept off the board), or the old man as the
// game plays him when the menu has chosen him alone.
struct Hunter {
    const char* who;
    int enemies;  // "krollagrampsboth"
    bool oldMan;
};
constexpr Hunter kOldWoman{"the old woman", 0, false};
constexpr Hunter kOldManAlone{"the old man alone", 2, true};

class UnderBed : public fixtures::KrollaScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;
    Hunter hunter = kOldWoman;

    // Starts a game with `h` hunting, the choice stored before "Scene" loads as the menu stores it.
    void play(const Hunter& h) {
        bot.reset();
        hunter = h;
        store.setInt(fivedays::keys::krollagrampsboth, h.enemies);
        keepOldManOff = !h.oldMan;
        load(7);
        bot = std::make_unique<bots::PlayerBot>(*world);
        // The player has his shotgun: he chases rather than shoots from afar.
        if (h.oldMan) world->find("GameController")->require<fivedays::granpaRestartReal>().granpaHoldWeapon = false;
    }
    void TearDown() override {
        bot.reset();
        KrollaScene::TearDown();
    }
    platform::GameObject& at(const std::string& root, const std::string& rest) {
        platform::GameObject* r = world->find(root);
        platform::Transform* t = r ? r->transform().find(rest) : nullptr;
        if (!t) throw std::runtime_error("no " + root + "/" + rest);
        return t->gameObject();
    }
    platform::GameObject& hunterObject() const {
        const char* name = hunter.oldMan ? "GranpaParent" : "KrollaParent";
        for (platform::GameObject* root : world->roots())
            if (root->name() == name) return *root;
        throw std::runtime_error(std::string("no ") + name);
    }
    OldEnemyAI& seeker() const { return hunterObject().require<OldEnemyAI>(); }
    Vec3 seekerAt() const { return hunterObject().transform().position(); }
    platform::Transform& firstPatrolPoint() const {
        if (hunter.oldMan) return hunterObject().require<fivedays::EnemyAIGrandpa>().patrolPoint(1);
        return krolla().patrolPoint(1);
    }
    // Stands the hunter at `feet`, facing `toward`, heading for `destination` as on a patrol.
    void standSeeker(const Vec3& feet, const Vec3& toward, platform::Transform* destination) {
        hunterObject().transform().setPosition(feet);
        Vec3 d = toward - feet;
        d.y = 0;
        hunterObject().transform().setForward(glm::normalize(d));
        OldEnemyAI& e = seeker();
        e.target = destination;
        e.waypointStop = false;
        e.waypointStart = true;
        e.timer = e.safeTimer = 0;
        step();
    }
    platform::GameObject& bedCam() { return at("HidingPlaces", "Bed1Hiding/UnderBed1/BedCam1"); }
    bool viewTurnsToHunter(const fivedays::BedView& view) const {
        return hunter.oldMan ? view.lookAtGranpa : view.lookAtKrolla;
    }
    int bedSounds(int bed) {
        return at("HidingPlaces", "Bed" + std::to_string(bed) + "Hiding/BedSound")
            .require<platform::audio::AudioSource>()
            .oneShotCount();
    }
    // The player beside bed 1 and the hunter across the bedroom, out on a chase after him.
    void chasedToBed1() {
        const Vec3 by = world->find("Level/House/Furniture/Bed1/playerPosition")->transform().position();
        bot->standAt(by - Vec3(0, 1.2f, 0));
        standSeeker({-8, 6, -6}, by, &firstPatrolPoint());
    }
    fivedays::StartNewDay& day() { return world->find("GameController")->require<fivedays::StartNewDay>(); }
    float blackness() { return world->find("DayCanvas/BlackScreen")->require<platform::ui::Image>().fadeAlpha(); }
    float degreesFromViewTo(const Vec3& point) {
        Vec3 to = point - bedCam().transform().position();
        Vec3 forward = bedCam().transform().forward();
        to.y = forward.y = 0;
        return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(to), glm::normalize(forward)), -1.0f, 1.0f)));
    }
};

TEST_F(
    UnderBed,
    the_one_who_chased_the_player_under_a_bed_stands_at_it_looks_under_after_three_seconds_the_view_turns_to_them_and_that_bed_sounds_once) {
    for (const Hunter& h : {kOldWoman, kOldManAlone}) {
        SCOPED_TRACE(h.who);
        play(h);
        chasedToBed1();
        seeker().seePlayer = true;  // the eye has him as he dives under the bed
        step();
        ASSERT_TRUE(seeker().krollaIsFollow);
        ASSERT_TRUE(bot->press("BedButton1"));
        seeker().seePlayer = true;
        step();

        float lookedAfter = -1, standingSince = -1;
        for (int i = 0; i < 25 * 50 && lookedAfter < 0; ++i) {
            step();
            const float t = i * kStep;
            const bool atBed = glm::distance(seekerAt(), seeker().bedtargetTemp1->position()) < 4;
            if (atBed && standingSince < 0) standingSince = t;
            if (seeker().krollaLookUnderBed) lookedAfter = t;
        }
        ASSERT_GE(lookedAfter, 0) << "the look under the bed";
        ASSERT_GE(standingSince, 0);
        EXPECT_NEAR(lookedAfter - standingSince, 3, 0.3f) << "after 3 s at the bed";
        EXPECT_TRUE(seeker().playerGetCaught);
        EXPECT_FALSE(at("PlayerControls", "AllBedButtons").activeSelf()) << "no way out from under the bed any more";
        for (int i = 0; i < 50; ++i, step())
            ASSERT_EQ(bedSounds(1), 1) << "the bed sounds, once, for " << i * kStep << " s";
        EXPECT_EQ(bedSounds(2) + bedSounds(3), 0) << "the other beds stay quiet";

        const auto& view = bedCam().require<fivedays::bedEyes>();
        EXPECT_TRUE(viewTurnsToHunter(view));
        seconds(1);
        EXPECT_FALSE(view.playerStopscript->enabled()) << "the look pad no longer turns the view";
        EXPECT_LT(degreesFromViewTo(seekerAt()), 5) << "the view has turned to the one who looks";
    }
}

TEST_F(UnderBed, found_under_bed_two_or_three_that_bed_sounds_and_its_view_turns_and_no_other) {
    for (int bed : {2, 3}) {
        SCOPED_TRACE(bed);
        play(kOldManAlone);
        const std::string n = std::to_string(bed);
        at("PlayerControls", "AllBedButtons/BedButton" + n).require<fivedays::BedHideButton>().TaskOnClick();
        // He chased the player here and stands at the bed.
        platform::Transform& standPoint = *(bed == 2 ? seeker().bedtargetTemp2 : seeker().bedtargetTemp3);
        standSeeker(standPoint.position(), standPoint.position() + Vec3(0, 0, 1), &standPoint);
        seeker().krollaIsFollow = true;
        for (int i = 0; i < 4 * 50 && !seeker().krollaLookUnderBed; ++i) step();
        ASSERT_TRUE(seeker().krollaLookUnderBed);
        for (int other = 1; other <= 3; ++other) {
            const auto& view = at("HidingPlaces", "Bed" + std::to_string(other) + "Hiding/UnderBed" +
                                                      std::to_string(other) + "/BedCam" + std::to_string(other))
                                   .require<fivedays::BedView>();
            EXPECT_EQ(bedSounds(other), other == bed ? 1 : 0) << "bed " << other;
            EXPECT_EQ(view.lookAtGranpa, other == bed) << "bed " << other;
            EXPECT_FALSE(view.lookAtKrolla);
        }
    }
}

TEST_F(UnderBed, one_who_did_not_see_the_player_hide_walks_past_the_bed) {
    for (const Hunter& h : {kOldWoman, kOldManAlone}) {
        SCOPED_TRACE(h.who);
        play(h);
        chasedToBed1();
        ASSERT_TRUE(bot->press("BedButton1"));
        ASSERT_TRUE(seeker().playerHidingUnderBed);
        // The round goes on; nothing tells the hunter he is there.
        for (int i = 0; i < 20 * 50; ++i) {
            step();
            ASSERT_FALSE(seeker().krollaLookUnderBed) << "at " << i * kStep << " s";
        }
        EXPECT_FALSE(seeker().krollaIsFollow);
        EXPECT_FALSE(seeker().playerGetCaught);
        EXPECT_TRUE(at("PlayerControls", "AllBedButtons/BedButton1").activeSelf()) << "he can come out again";
    }
}

// Seen diving under bed 1 by the real eye, found there: the view stays under the bed while the
// screen goes black, then the next day opens with the player in bed, or on day 5 the game over.
struct Ending {
    Hunter hunter;
    int day;
};
constexpr Ending kEndings[] = {{kOldWoman, 1}, {kOldManAlone, 1}, {kOldManAlone, 5}};

TEST_F(UnderBed, seen_diving_under_a_bed_he_is_found_there_and_the_day_ends_with_the_next_day_in_bed_or_the_game_over) {
    for (const Ending& ending : kEndings) {
        SCOPED_TRACE(std::string(ending.hunter.who) + " on day " + std::to_string(ending.day));
        play(ending.hunter);
        day().DayCounter = ending.day;
        // He has picked his way out of the start room (no eye reports him while its door is
        // locked) and stands in bedroom 1; the hunter comes in at the far end, on the way to the
        // bed, and sees him.
        world->find("Level/House/Cellar/Doors/cellardoor1/CellarDoor")->setTag("innerdooropen");
        bot->standAt({-12, 6, -9});
        standSeeker({-6, 6, -5}, bot->feet(), seeker().bedtargetTemp1.get());
        for (int i = 0; i < 3 * 50 && !seeker().krollaIsFollow; ++i) step();
        ASSERT_TRUE(seeker().krollaIsFollow) << "the hunter sees him and gives chase";

        const Vec3 bedSide = world->find("Level/House/Furniture/Bed1/playerPosition")->transform().position();
        ASSERT_TRUE(bot->walkToPoint(bedSide, 0.3f, 10));
        ASSERT_TRUE(bot->press("BedButton1")) << "the bed's hide button shows beside it";
        bot->frame();
        ASSERT_FALSE(bot->player().activeSelf()) << "he lies under the bed";

        float lookedAt = -1;
        for (int i = 0; i < 20 * 50 && lookedAt < 0; ++i) {
            step();
            if (seeker().krollaLookUnderBed) lookedAt = world->time().time();
        }
        ASSERT_GE(lookedAt, 0) << "the look under the bed";
        EXPECT_EQ(bedSounds(1), 1);
        while (world->time().time() < lookedAt + 1.9 + kStep) step();
        EXPECT_GT(blackness(), 0.99f);
        EXPECT_TRUE(at("HidingPlaces", "Bed1Hiding/UnderBed1").activeSelf()) << "the view stays under the bed";
        EXPECT_FALSE(bot->player().activeSelf());

        if (ending.day == 5) {
            const int turn = store.getInt(fivedays::keys::GameOverSceneData);
            while (store.getInt(fivedays::keys::GameOverSceneData) == turn && world->time().time() < lookedAt + 12)
                step();
            EXPECT_NEAR(world->time().time() - lookedAt, 1.7 + 2 + 3 + 0.1 + 1.1, 5 * kStep) << "the game over starts";
            EXPECT_EQ(day().DayCounter, 5) << "no sixth day";
            continue;
        }
        while (day().DayCounter == 1 && world->time().time() < lookedAt + 8) step();
        ASSERT_EQ(day().DayCounter, 2) << "the next day opens";
        EXPECT_NEAR(world->time().time() - lookedAt, 1.7 + 2 + 3 + 0.1, 4 * kStep) << "at most a step late per wait";
        EXPECT_FALSE(at("HidingPlaces", "Bed1Hiding/UnderBed1").activeSelf()) << "out from under the bed";
        EXPECT_FALSE(at("PlayerControls", "AllBedButtons/BedButton1").require<fivedays::bedButton>().PlayerHiding);

        // Day 2 hands the controls back to him in bed, and the hunter starts out afresh.
        for (int i = 0; i < 20 * 50 && !world->find("PlayerControls/JoystickParent"); ++i) step();
        ASSERT_TRUE(world->find("PlayerControls/JoystickParent")) << "day 2 gives the controls back";
        const Vec3 inBed = world->find("Level/Places/PlayerSpawnPosition_1")->transform().position();
        EXPECT_LT(glm::distance(bot->player().transform().position(), inBed), 0.5f) << "he wakes in bed";
        EXPECT_TRUE(seeker().enabled());
        EXPECT_FALSE(seeker().krollaLookUnderBed);
        EXPECT_FALSE(seeker().playerHidingUnderBed);
        EXPECT_FALSE(seeker().playerGetCaught);

        auto& button = at("PlayerControls", "AllBedButtons/BedButton1");
        button.setActive(true);  // as the bed's volume shows it when he comes back to the bed
        EXPECT_TRUE(button.require<platform::ui::Image>().sprite == button.require<fivedays::bedButton>().hideTexture)
            << "the button offers to hide, not to come out";
    }
}

}  // namespace
