// Crouching, crawling and hiding in the game scene, played through the on-screen controls by the
// test bot, and what each hiding place tells the enemies.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/aifollow.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/enemyeye.hpp"
#include "platform/animation/animation.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "player/bedbutton.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/hidetriggers.hpp"
#include "player/playercrawl.hpp"
#include "player/wardrobe.hpp"
#include "tests/support/player_bot.hpp"

using platform::GameObject;
using platform::Vec3;

namespace {

// Each test gets a fresh fixture, so flags, speeds and settings changed in one test don't reach
// the next. The scene is the full game scene, run until the player has the controls. A test then
// drives the player through the bot, or calls a scene component directly where walking there isn't
// the point, and reads the result from the enemies, the controller and the controls.
class HidingInScene : public ::testing::Test {
protected:
    // Declared before the world because the world is given its address. Members are destroyed in
    // reverse order, so the store outlives the world that points to it.
    platform::MemorySettings store;
    platform::World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 3}};
    // Made in SetUp, once the scene is loaded, and destroyed before the world it was given.
    std::unique_ptr<bots::PlayerBot> bot;
    // The three enemy pointers refer to components that belong to the scene. They are null until
    // SetUp has loaded it.
    fivedays::EnemyAIKrolla* krolla = nullptr;
    fivedays::EnemyAIGrandpa* granpa = nullptr;
    fivedays::EnemyAIVexandria* ghost = nullptr;

    void SetUp() override {
        // Without the intro the first day hands the controls over after about 16 s.
        store.setInt("introOnOff", 1);
        world.loadSceneNow("Scene");
        // 60 * 17 = 1020 frames of 1/60 s make 17 s, one second more than the handover needs. With
        // fewer frames the bot could start before the controls are the player's.
        for (int i = 0; i < 60 * 17; ++i) world.frame(1.0f / 60);
        bot = std::make_unique<bots::PlayerBot>(world);
        krolla = &at("KrollaParent").require<fivedays::EnemyAIKrolla>();
        granpa = &at("GranpaParent").require<fivedays::EnemyAIGrandpa>();
        ghost = &at("VexandriaParent").require<fivedays::EnemyAIVexandria>();
    }
    // The object at `path`, also when it is switched off (a hidden button, a hiding view).
    GameObject& at(const std::string& path) {
        // The part before the first slash names a root object, the rest is looked up below it.
        // "PlayerControls/AllBedButtons/BedButton1" finds "PlayerControls", then
        // "AllBedButtons/BedButton1" in its transform. Without a slash, substr takes the whole
        // string as the root's name.
        const auto slash = path.find('/');
        GameObject* o = world.find(path.substr(0, slash));
        if (o && slash != std::string::npos) {
            platform::Transform* t = o->transform().find(path.substr(slash + 1));
            o = t ? &t->gameObject() : nullptr;
        }
        // Throwing lets the method return a reference that callers use unchecked. A wrong path
        // ends the test with the path in the message.
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    fivedays::FPSControllerNEW& controller() { return bot->controller(); }
    fivedays::playerCrawl& crawl() {
        return at("PlayerControls/PlayerHukarSigButton").require<fivedays::playerCrawl>();
    }
    bool crouchButtonShown() { return at("PlayerControls/PlayerHukarSigButton").activeSelf(); }
    // The local height, measured in the player's own units, so neither the ground level nor the
    // player's scale enters into the expected numbers.
    float headHeight() { return at("Player/CameraPivot").transform().localPosition().y; }
    // Walks straight at `point` (turning first) for `seconds`.
    void walkStraightAt(const Vec3& point, float seconds) {
        // ASSERT_TRUE leaves only this helper, not the calling test. If the turn fails the stick
        // is never pushed, and the caller's position checks then fail as well.
        ASSERT_TRUE(bot->turnToward(point));
        // The direction is not corrected on the way. The player can overshoot the point or be held
        // by an obstacle, and the tests rely on both: distance is speed times `seconds` unless
        // something blocks him.
        bot->push({0, 1});
        bot->seconds(seconds);
        bot->releaseStick();
        // One frame with the stick at rest, so the caller's checks don't look at a frame that was
        // still being pushed.
        bot->frame();
    }
};

// ---- what the enemies learn ------------------------------------------------------------------------

// The flags one hiding place writes, as the enemies read them.
struct Flags {
    // The first eight flags exist separately in each of the two walking enemies. The last one
    // belongs to the ghost, so it appears the same in both readings.
    bool hiding = false, notTouch = false, near = false, standBed = false, underBed = false;
    bool bed1 = false, bed2 = false, bed3 = false, ghostPassive = false;
    bool operator==(const Flags&) const = default;
};

// A template because the two enemies are different classes that share these field names.
template <class Enemy>
Flags read(const Enemy& e, const fivedays::EnemyAIVexandria& ghost) {
    // The values fill Flags by position, so their order must match its declaration. All are bool,
    // so two swapped entries would still compile and report the wrong flag.
    return {e.playerHiding,    e.playerHidingNotTouch, e.playerNearKrolla,
            e.playerStandBed,  e.playerHidingUnderBed, e.hidingUnderBed1,
            e.hidingUnderBed2, e.hidingUnderBed3,      ghost.vexandriaPassive};
}

// Comparing these texts instead of the structs makes a failure name the flags. With hiding and
// near set the text is "playerHiding playerNearKrolla", with none set it is "nothing".
std::string show(const Flags& f) {
    std::string s;
    auto add = [&](bool on, const char* name) {
        // The space goes in front of a name, and only when one is already there, so the text has
        // no leading or trailing space.
        if (on) s += std::string(s.empty() ? "" : " ") + name;
    };
    add(f.hiding, "playerHiding");
    add(f.notTouch, "playerHidingNotTouch");
    add(f.near, "playerNearKrolla");
    add(f.standBed, "playerStandBed");
    add(f.underBed, "playerHidingUnderBed");
    add(f.bed1, "hidingUnderBed1");
    add(f.bed2, "hidingUnderBed2");
    add(f.bed3, "hidingUnderBed3");
    add(f.ghostPassive, "vexandriaPassive");
    return s.empty() ? "nothing" : s;
}

TEST_F(HidingInScene, each_hiding_place_writes_its_flags_into_the_enemies_on_entering_and_takes_them_back_on_leaving) {
    // Every place is entered and left the way the game does it: volumes through the player's
    // collider (another collider changes nothing), buttons by a tap.
    auto& mover = bot->player().require<platform::physics::CharacterController>();
    // An object that is not the player, used to touch and leave each volume just before the player
    // does.
    GameObject& stranger = world.createObject("Crate");
    auto& crate = stranger.addComponent<platform::physics::BoxCollider>();
    // This corner is built here, so its links to the two enemies must be set by hand before it is
    // touched.
    GameObject& corner = world.createObject("NotTouchCorner");
    auto& notTouch = corner.addComponent<fivedays::hideNotTouchTrigger>();
    notTouch.krolla = &at("KrollaParent");
    notTouch.granpa = &at("GranpaParent");

    using Volume = platform::Component;
    // Makes the enter and leave actions for a trigger volume. They run after this lambda has
    // returned, so `stays` is copied, while the volume and the colliders are objects of the world
    // and can be held by reference.
    auto volume = [&](Volume& v, bool stays) {
        return std::pair<std::function<void()>, std::function<void()>>{
            [&v, &mover, &crate, stays] {
                // Some volumes act on the repeated stay call, others on the single enter call. Of
                // those used here only the bed's side takes enter, so a case must pass the kind
                // its volume answers to.
                auto touch = [&](platform::physics::Collider& c) { stays ? v.onTriggerStay(c) : v.onTriggerEnter(c); };
                touch(crate);
                touch(mover);
            },
            [&v, &mover, &crate] {
                v.onTriggerExit(crate);
                v.onTriggerExit(mover);
            }};
    };
    // Entering and leaving are the same tap, because a hiding button switches between the two.
    // TaskOnClick is called directly, so the button need not be showing and the player need not
    // stand beside it.
    auto button = [&](const std::string& name) {
        auto tap = [this, name] {
            at("PlayerControls/AllBedButtons/" + name).require<fivedays::HidingButton>().TaskOnClick();
        };
        return std::pair<std::function<void()>, std::function<void()>>{tap, tap};
    };
    auto& table = at("HidingPlaces/StorageTable/hideTrigger").require<fivedays::hideTrigger>();
    auto& hole = at("HidingPlaces/CrawlHole").require<fivedays::crawlHoleTrigger>();
    auto& bedSide = at("HidingPlaces/Bed2Hiding/bedTrigger").require<fivedays::bedTrigger>();

    // The two enemies have separate expectations because a place may tell them different things:
    // the crawl hole hides the player from one of them only.
    struct Case {
        std::string place;
        std::pair<std::function<void()>, std::function<void()>> enterLeave;
        Flags krollaInside, granpaInside;
    };
    const Flags none{};
    const Flags hidden{.hiding = true};
    // An expected `near` means only that the flag is on after entering, whether the place wrote it
    // or left the value set in the loop. Under bed 4 it is the one flag left, while beds 1 to 3
    // drop it and set their own flag, the common one and the ghost's.
    const Case cases[] = {
        {"the table's hiding corner", volume(table, true), hidden, hidden},
        {"a corner out of reach",
         volume(notTouch, true),
         {.hiding = true, .notTouch = true, .near = true},
         {.hiding = true, .notTouch = true, .near = true}},
        {"the crawl hole (the old woman only)", volume(hole, true), {.hiding = true, .near = true}, {.near = true}},
        {"beside bed 2", volume(bedSide, false), {.near = true, .standBed = true}, {.near = true, .standBed = true}},
        {"under bed 1",
         button("BedButton1"),
         {.underBed = true, .bed1 = true, .ghostPassive = true},
         {.underBed = true, .bed1 = true, .ghostPassive = true}},
        {"under bed 2",
         button("BedButton2"),
         {.underBed = true, .bed2 = true, .ghostPassive = true},
         {.underBed = true, .bed2 = true, .ghostPassive = true}},
        {"under bed 3",
         button("BedButton3"),
         {.underBed = true, .bed3 = true, .ghostPassive = true},
         {.underBed = true, .bed3 = true, .ghostPassive = true}},
        {"under bed 4 (nobody is told)", button("BedButton4"), {.near = true}, {.near = true}},
    };
    // The cases share one scene, so each must leave the place again before the next starts, or its
    // flags would show up in the next reading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The player counted as near before: the corners and beds 1 to 3 clear it.
        krolla->playerNearKrolla = granpa->playerNearKrolla = true;
        c.enterLeave.first();
        EXPECT_EQ(show(read(*krolla, *ghost)), show(c.krollaInside));
        EXPECT_EQ(show(read(*granpa, *ghost)), show(c.granpaInside));
        c.enterLeave.second();
        // The loop switched this flag on itself, so it also clears it. The check below therefore
        // speaks for the other eight flags, not for this one.
        krolla->playerNearKrolla = granpa->playerNearKrolla = false;
        EXPECT_EQ(show(read(*krolla, *ghost)), show(none)) << "all taken back on leaving";
        EXPECT_EQ(show(read(*granpa, *ghost)), show(none));
    }
}

TEST_F(HidingInScene, the_coffins_tell_nobody) {
    for (const char* name : {"PlayerControls/CoffinButton", "PlayerControls/CoffinButtonBackyard"}) {
        SCOPED_TRACE(name);
        auto& coffin = at(name).require<fivedays::HidingButton>();
        // The first tap goes in, the second comes out. PlayerHiding is checked both times to show
        // that the taps took effect, otherwise "nothing" could simply mean that nothing had
        // happened.
        coffin.TaskOnClick();
        EXPECT_TRUE(coffin.PlayerHiding);
        EXPECT_EQ(show(read(*krolla, *ghost)), "nothing");
        EXPECT_EQ(show(read(*granpa, *ghost)), "nothing");
        coffin.TaskOnClick();
        EXPECT_FALSE(coffin.PlayerHiding);
    }
}

TEST_F(HidingInScene,
       the_dark_corner_shortens_both_eyes_while_the_player_stands_in_it_and_gives_their_reach_back_at_once) {
    auto& dark = at("HidingPlaces/DarkCorner").require<fivedays::HideDarkness>();
    auto& mover = bot->player().require<platform::physics::CharacterController>();
    fivedays::EnemySight* eyes[] = {
        &at("KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes").require<fivedays::EnemySight>(),
        &at("GranpaParent/GranpaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/GranpaEyes").require<fivedays::EnemySight>()};
    for (const char* difficulty : {"Easy", "Extreme"}) {
        SCOPED_TRACE(difficulty);
        // The setting is written before PlayerUnhideShadow is called, so the reach noted below is
        // the one that call gives the eyes at this difficulty.
        store.setInt("DifficultyData", std::string(difficulty) == "Easy" ? 0 : 3);
        for (auto* eye : eyes) eye->PlayerUnhideShadow();
        // The normal reach is measured, not written down as numbers, so this test still holds when
        // the difficulty values are tuned.
        const float range[] = {eyes[0]->seeRange, eyes[1]->seeRange}, angle[] = {eyes[0]->SeeAngle, eyes[1]->SeeAngle};
        dark.onTriggerStay(mover);
        for (auto* eye : eyes) {
            EXPECT_EQ(eye->seeRange, fivedays::EnemySight::kShadowRange);
            EXPECT_EQ(eye->SeeAngle, fivedays::EnemySight::kShadowAngle);
        }
        // No frame runs between leaving and the checks, so the reach has to come back within this
        // call.
        dark.onTriggerExit(mover);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(eyes[i]->seeRange, range[i]);
            EXPECT_EQ(eyes[i]->SeeAngle, angle[i]);
        }
    }
}

TEST_F(HidingInScene, in_the_crawl_hole_the_old_womans_eye_loses_the_player_every_step) {
    auto& eye =
        at("KrollaParent/KrollaBody/Bip01/Pelvis/Spine/Chest/Bip01 Head/KrollaEyes").require<fivedays::EnemySight>();
    auto& hole = at("HidingPlaces/CrawlHole").require<fivedays::crawlHoleTrigger>();
    // Set by hand so that the check can fail: an eye that had not seen the player would be false
    // anyway.
    eye.seePlayer = true;
    hole.onTriggerStay(bot->player().require<platform::physics::CharacterController>());
    EXPECT_FALSE(eye.seePlayer);
}

// ---- crouching -------------------------------------------------------------------------------------

TEST_F(HidingInScene, the_crouch_button_lowers_the_head_slows_the_walk_and_the_bob_and_a_second_tap_stands_up) {
    bot->standAt({-18, -6, -12});
    ASSERT_TRUE(bot->press("PlayerHukarSigButton"));
    // Time for the head to finish moving. The two expected heights, 1.356 standing and 0.506
    // crouched, are 0.85 apart, and a reading taken midway would match neither.
    bot->seconds(0.3f);
    EXPECT_TRUE(crawl().PlayerHukarSig);
    EXPECT_TRUE(controller().playerCrouch);
    EXPECT_NEAR(headHeight(), 0.506f, 1e-3f);
    EXPECT_TRUE(at("Player/CameraPivot").require<fivedays::Footsteps>().playerCrouching);
    const Vec3 from = bot->feet();
    bot->push({0, 1});
    // One second at full push makes the distance equal to the speed. The 0.3 of tolerance still
    // tells 2.5 crouched from 6 standing.
    bot->seconds(1);
    bot->releaseStick();
    EXPECT_NEAR(glm::length(bot->feet() - from), 2.5f, 0.3f) << "2.5 units per second crouched";

    ASSERT_TRUE(bot->press("PlayerHukarSigButton"));
    bot->seconds(0.3f);
    EXPECT_FALSE(crawl().PlayerHukarSig);
    EXPECT_FALSE(controller().playerCrouch);
    EXPECT_NEAR(headHeight(), 1.356f, 1e-3f);
    // Standing up must restore all three speeds. Backward has its own value, 4, so it can't be
    // copied from the other two.
    EXPECT_EQ(controller().forwardSpeed, 6);
    EXPECT_EQ(controller().backwardSpeed, 4);
    EXPECT_EQ(controller().sidestepSpeed, 6);
}

// The taps go straight to TaskOnClick and no frame runs in between, so the speeds read are those
// the tap itself wrote.
TEST_F(HidingInScene, the_speeds_a_tap_leaves_depend_on_whether_a_trap_holds_the_player) {
    struct Case {
        bool stuck;
        float crouchedSpeed, standingForward, standingBackward;
    };
    for (const Case c : {Case{false, 2.5f, 6, 4}, Case{true, 0, 0, 0}}) {
        SCOPED_TRACE(c.stuck ? "held in a trap" : "free");
        // When free, all three start at 6, so the 4 expected for backward after standing up must
        // come from the tap. When held they start at 0, and neither tap may give any speed back,
        // or crouching would free the player from the trap.
        controller().forwardSpeed = controller().backwardSpeed = controller().sidestepSpeed = c.stuck ? 0 : 6;
        crawl().playerIsStuck = c.stuck;
        crawl().TaskOnClick();
        EXPECT_EQ(controller().forwardSpeed, c.crouchedSpeed);
        EXPECT_EQ(controller().sidestepSpeed, c.crouchedSpeed);
        EXPECT_TRUE(controller().playerCrouch) << "the head and the enemies' view change all the same";
        // Also brings the player back to standing, which the next case needs, since a tap only
        // switches between the two states.
        crawl().TaskOnClick();
        EXPECT_EQ(controller().forwardSpeed, c.standingForward);
        EXPECT_EQ(controller().backwardSpeed, c.standingBackward);
        EXPECT_FALSE(controller().playerCrouch);
    }
}

TEST_F(HidingInScene, under_the_low_table_a_crouched_player_cannot_stand_and_hides_until_he_comes_out) {
    const Vec3 table = at("HidingPlaces/StorageTable").transform().position();
    bot->standAt(table + Vec3(-4, 0, 0));
    ASSERT_TRUE(bot->press("PlayerHukarSigButton"));
    // Crouched, 1.6 s at 2.5 units per second is 4 units, just the distance from the start to the
    // table's middle.
    walkStraightAt(table, 1.6f);
    EXPECT_NEAR(bot->feet().x, table.x, 1.0f) << "crawled in under the top";
    EXPECT_TRUE(controller().NotStand);
    EXPECT_FALSE(crouchButtonShown()) << "no standing up under the table";
    EXPECT_TRUE(krolla->playerHiding && granpa->playerHiding);

    // Another 4 units bring him out on the far side. The point lies beyond the table, so he keeps
    // his direction.
    walkStraightAt(table + Vec3(4, 0, 0), 1.6f);
    EXPECT_FALSE(controller().NotStand);
    EXPECT_TRUE(crouchButtonShown());
    EXPECT_FALSE(krolla->playerHiding || granpa->playerHiding);
    EXPECT_TRUE(bot->press("PlayerHukarSigButton"));
    EXPECT_FALSE(controller().playerCrouch);
}

TEST_F(HidingInScene, a_standing_player_is_stopped_by_the_table_top) {
    const Vec3 table = at("HidingPlaces/StorageTable").transform().position();
    bot->standAt(table + Vec3(-4, 0, 0));
    // At the standing speed of 6, 1.6 s would take him 9.6 units, well past the table 4 units
    // away. Ending more than 1.5 short of its middle therefore means he was blocked.
    walkStraightAt(table, 1.6f);
    EXPECT_LT(bot->feet().x, table.x - 1.5f);
}

// ---- crawling --------------------------------------------------------------------------------------

TEST_F(HidingInScene, the_crouched_player_crawls_through_the_hole_into_the_storage_room_hidden_from_the_old_woman) {
    const Vec3 hole = at("HidingPlaces/CrawlHole").transform().position();
    const Vec3 before(hole.x - 3, -6, hole.z), after(hole.x + 3, -6, hole.z);
    bot->standAt(before);
    // Standing, 1.2 s would cover about 7.2 units, more than the 6 between the two points, so
    // ending before the hole shows that the wall stopped him and not the time.
    walkStraightAt(after, 1.2f);
    EXPECT_LT(bot->feet().x, hole.x) << "standing, the wall over the hole stops him";

    bot->standAt(before);
    ASSERT_TRUE(bot->press("PlayerHukarSigButton"));
    // Crouched, 1.2 s at 2.5 is 3 units, which ends in the middle of the hole.
    walkStraightAt(after, 1.2f);
    EXPECT_NEAR(bot->feet().x, hole.x, 1.2f) << "in the hole";
    EXPECT_TRUE(krolla->playerHiding);
    EXPECT_FALSE(crouchButtonShown());
    // 1.6 s more adds about 4 units, enough to clear the hole with room to spare for the 1.5
    // checked below.
    walkStraightAt(after, 1.6f);
    EXPECT_GT(bot->feet().x, hole.x + 1.5f) << "through";
    EXPECT_FALSE(krolla->playerHiding);
    EXPECT_TRUE(crouchButtonShown());
}

// ---- beds and coffins ------------------------------------------------------------------------------

TEST_F(HidingInScene, the_player_hides_under_each_bed_and_in_each_coffin_and_comes_out_beside_it_standing) {
    struct Case {
        const char* place;   // the level object it stands by
        const char* button;  // the button that shows beside it
        const char* view;
        const char* camera;
    };
    const Case cases[] = {
        {"Level/House/Furniture/Bed1", "BedButton1", "HidingPlaces/Bed1Hiding/UnderBed1", "BedCam1"},
        {"Level/House/Furniture/Bed2", "BedButton2", "HidingPlaces/Bed2Hiding/UnderBed2", "BedCam2"},
        {"Level/House/Furniture/Bed3", "BedButton3", "HidingPlaces/Bed3Hiding/UnderBed3", "BedCam3"},
        {"Level/House/Furniture/Bed4", "BedButton4", "HidingPlaces/Bed4Hiding/UnderBed4", "BedCam3_2"},
        {"HidingPlaces/CellarCoffin", "CoffinButton", "HidingPlaces/CellarCoffin/InCoffin", "CoffinCam"},
        {"HidingPlaces/BackyardCoffinHiding", "CoffinButton", "HidingPlaces/BackyardCoffinHiding/InCoffin",
         "CoffinCam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The marker serves twice: as the place to stand so that the button shows, and as the
        // place where the player must come out.
        const Vec3 by = at(std::string(c.place) + "/playerPosition").transform().position();
        // The marker is at the height of the player's origin, which is about 1.17 above his feet,
        // so the spot to stand on is 1.2 lower.
        bot->standAt(by - Vec3(0, 1.2f, 0));
        // The backyard coffin's button is "CoffinButtonBackyard": either name presses the one shown.
        const std::string button =
            std::string(c.place).find("Backyard") != std::string::npos ? "CoffinButtonBackyard" : c.button;
        ASSERT_TRUE(bot->press("PlayerHukarSigButton"));  // crouched before hiding
        ASSERT_TRUE(bot->press(button)) << "the hide button shows beside it";
        EXPECT_FALSE(bot->player().activeSelf()) << "the player gives way to the hiding view";
        EXPECT_TRUE(at(c.view).activeSelf());
        // Both coffins have a camera named CoffinCam, so the lookup by name must arrive at the one
        // in the view that is open now.
        EXPECT_EQ(world.find(c.camera), &at(std::string(c.view) + "/" + c.camera))
            << "its camera is the one its name finds";
        EXPECT_FALSE(at("PlayerControls/JoystickParent").activeSelf());
        EXPECT_FALSE(crouchButtonShown());

        ASSERT_TRUE(bot->press(button));
        EXPECT_TRUE(bot->player().activeSelf());
        EXPECT_FALSE(at(c.view).activeSelf());
        EXPECT_LT(glm::length(bot->player().transform().position() - by), 0.3f) << "out beside it";
        EXPECT_TRUE(at("PlayerControls/JoystickParent").activeSelf());
        EXPECT_TRUE(crouchButtonShown());
        // rfind with position 0 asks whether the name starts with "BedButton". "CoffinButton"
        // fails that and "BedButton4" is excluded by name, so only beds 1 to 3 must make the
        // player stand.
        if (std::string(c.button).rfind("BedButton", 0) == 0 && std::string(c.button) != "BedButton4") {
            EXPECT_FALSE(controller().playerCrouch) << "out from under beds 1 to 3 standing";
            EXPECT_EQ(controller().forwardSpeed, 6);
        } else if (controller().playerCrouch) {
            // After bed 4 or a coffin he may still be crouched. He is stood up here because the
            // next case begins with a tap that has to crouch him.
            ASSERT_TRUE(bot->press("PlayerHukarSigButton"));
        }
        const Vec3 from = bot->feet();
        bot->push({0, 1});
        bot->seconds(0.5f);
        bot->releaseStick();
        // Half a second at speed 6 is at most 3 units, so 1.0 asks only that he really moves
        // again.
        EXPECT_GT(glm::length(bot->feet() - from), 1.0f) << "and walks on";
    }
}

// ---- the wardrobe ----------------------------------------------------------------------------------

TEST_F(HidingInScene, stepping_into_the_wardrobe_shuts_both_doors_and_either_door_opening_lets_the_player_out_fast) {
    // A maniac for the wardrobe to tell (the house has none yet).
    GameObject& maniac = world.createObject("Nos");
    auto& figure = maniac.addComponent<fivedays::AIfollow>();
    const std::string wardrobe = "HidingPlaces/HidingWardrobe";
    // Three components report to the maniac: the trigger inside and one on each door. Each has its
    // own link, and all are set because either door may be the one that opens.
    at(wardrobe + "/triggerCloseGarderobdoor").require<fivedays::triggerCloseGarderobdoor>().nos = &maniac;
    at(wardrobe + "/doorV").require<fivedays::IfgarderobDoorOpens>().nos = &maniac;
    at(wardrobe + "/doorH").require<fivedays::IfHgarderobDoorOpens>().nos = &maniac;
    GameObject& left = at(wardrobe + "/doorV");
    GameObject& right = at(wardrobe + "/doorH");
    const Vec3 inside = at(wardrobe + "/triggerCloseGarderobdoor").transform().position();
    // Three units out along the wardrobe's forward direction, so the start follows the wardrobe if
    // it is moved or turned.
    const Vec3 front = inside + at(wardrobe).transform().forward() * 3.0f;

    struct Case {
        const char* how;
        std::function<void()> open;
    };
    // Both ways of opening must end in the same state. The second plays only the right door's
    // clip, so the left door has to follow by itself.
    const Case cases[] = {
        {"his own door button", [&] { ASSERT_TRUE(bot->press("WardrobeDoorButton")); }},
        {"the right door pulled open", [&] { right.require<platform::anim::Animation>().play("HgarderobDoorOpen"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bot->standAt({front.x, 12, front.z});
        // A value that no other speed here uses. If it is still 3 after the doors open, neither
        // shutting nor opening has written it.
        controller().backwardSpeed = 3;
        walkStraightAt(inside, 1.0f);
        // The angle of the door's local rotation, where 0 is the closed position. One degree
        // allows for the end of the clip.
        EXPECT_LT(glm::degrees(glm::angle(left.transform().localRotation())), 1) << "shut";
        EXPECT_LT(glm::degrees(glm::angle(right.transform().localRotation())), 1) << "shut";
        EXPECT_EQ(left.tag(), "garderobDoorV");
        EXPECT_EQ(right.tag(), "garderobDoorH");
        EXPECT_TRUE(figure.playerHiding);
        EXPECT_EQ(controller().forwardSpeed, 1);
        EXPECT_EQ(controller().sidestepSpeed, 1);
        EXPECT_TRUE(at("PlayerControls/WardrobeDoorButton").activeSelf());
        bot->seconds(0.6f);

        c.open();
        // The doors' scripts get two frames to notice the opening, and the clips must still be
        // running when checked.
        bot->frames(2);
        EXPECT_TRUE(left.require<platform::anim::Animation>().isPlaying("VgarderobDoorOpen"));
        EXPECT_TRUE(right.require<platform::anim::Animation>().isPlaying("HgarderobDoorOpen"));
        EXPECT_EQ(left.tag(), "Untagged");
        EXPECT_EQ(right.tag(), "Untagged");
        EXPECT_FALSE(figure.playerHiding);
        // Leaving gives 8, faster than the usual walk of 6, while sideways goes back to 6.
        EXPECT_EQ(controller().forwardSpeed, 8);
        EXPECT_EQ(controller().sidestepSpeed, 6);
        EXPECT_EQ(controller().backwardSpeed, 3) << "the backward speed keeps its value";
        EXPECT_FALSE(at("PlayerControls/WardrobeDoorButton").activeSelf());
        bot->seconds(0.6f);
        walkStraightAt(front + at(wardrobe).transform().forward() * 2.0f, 1.0f);
        // The inside point takes the height of the feet, so only the distance along the floor
        // counts.
        EXPECT_GT(glm::distance(bot->feet(), Vec3(inside.x, bot->feet().y, inside.z)), 2.5f) << "and walks out";
    }
}

}  // namespace

// Needs no scene, so it doesn't use the fixture. The path starts from the assets folder and so
// doesn't depend on the working directory. Any nonzero result fails the test, including when
// python3 can't be run.
TEST(HidingGenerator, the_committed_hiding_places_and_button_pictures_are_what_the_generator_writes) {
    const std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_hiding.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_hiding.py and commit the result";
}
