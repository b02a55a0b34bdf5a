/*
 * Runs the player controller in a small world and checks walking, falling and what ground and roof
 * do to it. A test lays ground, spawns the player on or above it, sets the stick, advances time
 * and then reads positions, flags, sounds and the state of other objects. Much of it turns on
 * shared state: landings change the speeds, the mover, the on-screen controls and playerCaught,
 * and later steps act on those. The type of ground is told by its tag, and the outcome of a fall
 * depends on its height.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player_rig.hpp"
#include "settings/keys.hpp"

using fivedays::FPSControllerNEW;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

class Controller : public fixtures::PlayerRig {
protected:
    float headBobSpeed() { return (*pivot->getComponent<platform::anim::Animation>())["HeadbobNY"].speed; }
    int oneShots(GameObject& holder) { return holder.getComponent<platform::audio::AudioSource>()->oneShotCount(); }
    bool controlsShown() const {
        return joystickParent.activeSelf() && crouchButton.activeSelf() && lookPad.activeSelf();
    }
};

struct WalkCase {
    Vec2 stick;
    bool crouched;
    Vec3 velocity;  // world units per second, the player facing +z
    // -1 marks a case in which the player stands still and no bob speed is checked.
    float headBob;
};

TEST_F(Controller, the_stick_walks_at_the_speed_of_its_band_and_the_dead_zone_stands_still) {
    ground("floor", {0, 0, 0}, {200, 1, 200});
    spawn({0, 0, 0});
    steps(5);
    // Expected velocity is the stick times the speed for that direction: 0.6 * 6 = 3.6 for the
    // partial push, -1 * 4 = -4 backwards. The dead zone is not a plain circle, since {0.02, 0.05}
    // creeps while the longer {0.08, 0.05} stands still.
    const WalkCase cases[] = {
        {{0, 1}, false, {0, 0, 6}, 0.9f},       {{0.02f, 0.05f}, false, {0, 0, 0}, 0.4f},  // length checked below
        {{0, -1}, false, {0, 0, -4}, 0.6f},     {{-1, 0}, false, {-6, 0, 0}, 0.7f},
        {{0, 0.6f}, false, {0, 0, 3.6f}, 0.6f}, {{0, 1}, true, {0, 0, 2.5f}, 0.6f},
        {{0.08f, 0.05f}, false, {0, 0, 0}, -1}, {{0, 0}, false, {0, 0, 0}, -1},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << ")"
                                        << (c.crouched ? " crouched" : ""));
        // The three speeds are written for each case, so the crouched 2.5 does not carry over into
        // the cases after it.
        controller->playerCrouch = c.crouched;
        const float speed = c.crouched ? 2.5f : 0;
        controller->forwardSpeed = c.crouched ? speed : 6;
        controller->backwardSpeed = c.crouched ? speed : 4;
        controller->sidestepSpeed = c.crouched ? speed : 6;
        stick.inputDir = c.stick;
        steps(2);  // the first steps start the walk bob
        // Measuring starts once the walk is under way and lasts one second, so that the distance
        // equals the velocity.
        const Vec3 from = feet();
        seconds(1);
        Vec3 moved = feet() - from;
        if (c.stick == Vec2(0.02f, 0.05f)) {
            // A creep: 0.05 of the forward speed along the stick's own direction.
            EXPECT_NEAR(glm::length(moved), 0.3f, 0.01f);
        } else {
            EXPECT_NEAR(moved.x, c.velocity.x, 0.05f);
            EXPECT_NEAR(moved.z, c.velocity.z, 0.05f);
        }
        EXPECT_NEAR(moved.y, 0, 0.01f);
        EXPECT_EQ(controller->playerMoving, c.headBob > 0);
        EXPECT_EQ(footsteps->isWalking, c.headBob > 0);
        if (c.headBob > 0) {
            EXPECT_FLOAT_EQ(headBobSpeed(), c.headBob);
        }
        stick.inputDir = Vec2(0);
        steps(2);
    }
}

TEST_F(Controller, a_push_in_the_dead_zone_stops_the_walk_at_once) {
    ground("floor", {0, 0, 0});
    spawn({0, 0, 0});
    stick.inputDir = {0, 1};
    steps(10);
    ASSERT_TRUE(footsteps->isWalking);
    stick.inputDir = {0.08f, 0.05f};
    // One step has to be enough to clear both flags and switch to idle; the twenty after it show
    // that no speed is left over.
    steps(1);
    const Vec3 at = feet();
    EXPECT_FALSE(controller->playerMoving);
    EXPECT_FALSE(footsteps->isWalking);
    EXPECT_TRUE(pivot->getComponent<platform::anim::Animation>()->isPlaying("playerIdleNY"));
    steps(20);
    EXPECT_NEAR(glm::length(feet() - at), 0, 1e-3f);
}

// Falls from the heights of the house, with the scene's gravity and landing bounds: a storey
// (6 units) lands softly, the balcony (12) hard, the roof (24) kills.
TEST_F(Controller, a_storey_lands_softly_and_restores_the_standing_speeds) {
    ground("floor", {0, 0, 0});
    spawn({0, 6, 0});
    // Lowered by hand so that the 6, 4 and 6 checked below can only come from the landing.
    controller->forwardSpeed = controller->backwardSpeed = controller->sidestepSpeed = 2.5f;
    ASSERT_TRUE(fallUntilLanded());
    EXPECT_FALSE(controller->playerLandHard);
    EXPECT_FALSE(controller->playerCaught);
    EXPECT_EQ(controller->forwardSpeed, 6);
    EXPECT_EQ(controller->backwardSpeed, 4);
    EXPECT_EQ(controller->sidestepSpeed, 6);
    EXPECT_EQ(oneShots(sounds), 1) << "the landing sound";
    EXPECT_EQ(controller->timeInAir, 0);
}

TEST_F(Controller, a_hard_landing_freezes_the_player_for_351_seconds_and_then_gives_everything_back) {
    ground("floor", {0, 0, 0});
    spawn({0, 12, 0});
    ASSERT_TRUE(fallUntilLanded());
    EXPECT_TRUE(controller->playerLandHard);
    EXPECT_TRUE(controller->resetSwipeToZero);
    // The freeze is held in several places at once, and all of them have to be undone together:
    // speeds, mover, controls and resetSwipeToZero.
    EXPECT_EQ(controller->forwardSpeed, 0);
    EXPECT_EQ(controller->sidestepSpeed, 0);
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(joystickParent.activeSelf());
    EXPECT_FALSE(crouchButton.activeSelf());
    EXPECT_FALSE(lookPad.activeSelf());
    EXPECT_TRUE(landHard->activeSelf());
    EXPECT_FALSE(landHardGrus->activeSelf());
    EXPECT_TRUE(pivot->getComponent<platform::anim::Animation>()->isPlaying("playerLandBad"));
    EXPECT_FALSE(controller->playerCaught);

    // 3.4 s is just before the 3.51 s mark and 3.6 s just after it, which pins the end of the
    // freeze to that window.
    seconds(3.4f);
    EXPECT_TRUE(controller->playerLandHard);
    seconds(0.2f);
    EXPECT_FALSE(controller->playerLandHard);
    EXPECT_FALSE(controller->resetSwipeToZero);
    EXPECT_EQ(controller->forwardSpeed, 6);
    EXPECT_EQ(controller->backwardSpeed, 4);
    EXPECT_EQ(controller->sidestepSpeed, 6);
    EXPECT_TRUE(mover->enabled());
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(landHard->activeSelf());
    stick.inputDir = {0, 1};
    const Vec3 at = feet();
    seconds(0.5f);
    EXPECT_NEAR(feet().z - at.z, 3, 0.1f) << "walks again";
}

TEST_F(Controller,
       a_hard_landing_on_gravel_sounds_like_gravel_and_a_catch_during_the_recovery_keeps_the_speeds_at_zero) {
    ground("grus", {0, 0, 0});
    spawn({0, 12, 0});
    // The surface flags are set by hand because the player is still in the air and has not walked
    // on this ground.
    footsteps->walkGrus = true;
    footsteps->walkConcrete = false;
    ASSERT_TRUE(fallUntilLanded());
    ASSERT_TRUE(controller->playerLandHard);
    EXPECT_TRUE(landHardGrus->activeSelf());
    EXPECT_FALSE(landHard->activeSelf());
    seconds(1);
    controller->playerCaught = true;
    // 1 + 3 = 4 seconds is past the 3.51 s recovery, so without the catch everything would have
    // been given back by now.
    seconds(3);
    EXPECT_TRUE(controller->playerLandHard);
    EXPECT_EQ(controller->forwardSpeed, 0);
    EXPECT_FALSE(mover->enabled());
}

TEST_F(Controller, a_deadly_fall_catches_the_player_and_makes_the_limp_body_only_once) {
    ground("floor", {0, 0, 0});
    GameObject& ragdoll = world.createObject("PlayerRagdoll");
    // The template stays hidden; the body that appears is a copy of it, which the count below
    // recognises by the "(Clone)" at the end of its name.
    ragdoll.setActive(false);
    spawn({0, 24, 0});
    controller->playerRagdoll = &ragdoll;
    GameObject& camera = object("Main Camera");
    controller->mainCam = &camera;
    footsteps->walkConcrete = true;
    ASSERT_TRUE(fallUntilLanded());
    EXPECT_TRUE(controller->playerCaught);
    EXPECT_FALSE(controller->playerLandHard);
    EXPECT_TRUE(player->getComponent<fivedays::playerCaught>()->playerFallDead);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_EQ(player->getComponent<platform::audio::AudioSource>()->oneShotCount(), 1) << "the thud on the floor";
    // A second catch must not add another body. The comparison in the loop adds 0 or 1 per root,
    // so bodies is the number of copies.
    controller->PlayerGetsCaught();
    steps(1);
    int bodies = 0;
    for (GameObject* root : world.roots()) bodies += root->name() == "PlayerRagdoll(Clone)";
    EXPECT_EQ(bodies, 1);

    // Frozen: the stick does nothing, and the controls were hidden once.
    EXPECT_FALSE(joystickParent.activeSelf());
    stick.inputDir = {0, 1};
    const Vec3 at = feet();
    seconds(1);
    EXPECT_NEAR(glm::length(feet() - at), 0, 1e-3f);
}

TEST_F(Controller, the_wind_blows_on_every_long_fall_and_stops_on_landing) {
    ground("floor", {0, 0, 0});
    spawn({0, 12, 0});
    auto& wind = *fallSound->getComponent<fivedays::playerFallingSound>();
    seconds(0.4f);
    EXPECT_TRUE(wind.soundPlaying);
    EXPECT_TRUE(fallSound->getComponent<platform::audio::AudioSource>()->isPlaying());
    ASSERT_TRUE(fallUntilLanded());
    EXPECT_FALSE(fallSound->activeSelf());
    EXPECT_FALSE(wind.soundPlaying);

    seconds(4);  // the recovery
    // Lifting the player by hand starts a second fall in the same world. kFeet is added because
    // feet() lies that far below the player's own position, so the feet end up 12 units higher.
    player->transform().setPosition(feet() + Vec3(0, 12 + kFeet, 0));
    seconds(0.4f);
    EXPECT_TRUE(fallSound->activeSelf()) << "switched on again for the next fall";
    EXPECT_TRUE(wind.soundPlaying);
    EXPECT_TRUE(fallSound->getComponent<platform::audio::AudioSource>()->isPlaying());
}

// One row of the table: the tag and the wading flag go in, and the remaining fields are the state
// expected after a few steps.
struct SurfaceCase {
    const char* tag;
    bool walkingWater;
    bool grus, water, concrete;
    bool monsterHunts;  // the moat monster's hunt and both enemies' monsterGetPlayer afterwards
    bool onElevator;
};

TEST_F(Controller, the_ground_ray_sets_the_footstep_surface_and_the_moat_hunt_by_the_tag_underfoot) {
    GameObject& floor = ground("floor", {0, 0, 0}, {400, 1, 400});
    spawn({0, 0, 0});
    // Each case starts in the moat's state: water footsteps, the monster hunting, on a platform.
    const SurfaceCase cases[] = {
        {"grus", false, true, false, false, false, false},
        {"floor", false, false, false, true, true, false},
        {"tak", false, false, false, true, true, true},
        {"vallgrav", false, false, true, false, true, true},
        {"mathiss", false, false, false, true, true, true},  // the platform sounds as floor too
        {"grus", true, false, true, false, true, true},      // wading: gravel does not count
        {"floor", true, false, true, false, true, true},
        {"vallgrav", true, false, true, false, true, true},
        // The level's other grounds only sound as floor: the moat's hunt and the platform stay.
        {"golv", false, false, false, true, true, true},
        {"balkong", false, false, false, true, true, true},
        {"matta", true, false, true, false, true, true},   // wading: no floor either
        {"walls", false, false, true, false, true, true},  // not a ground: nothing changes
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.walkingWater ? " while wading" : ""));
        floor.setTag(c.tag);
        // These start values differ from what dry gravel gives, so its changes can be seen: on
        // "grus" without wading, gravel comes on while water, the hunt and onElevator go off.
        // "walls" leaves everything as set here.
        footsteps->walkGrus = footsteps->walkConcrete = false;
        footsteps->walkWater = true;
        monster.getComponent<fivedays::MoatMonsterControls>()->huntPlayer = true;
        krolla.getComponent<fivedays::EnemyAIKrolla>()->monsterGetPlayer = true;
        granpa.getComponent<fivedays::EnemyAIGrandpa>()->monsterGetPlayer = true;
        controller->onElevator = true;
        controller->walkingWater = c.walkingWater;
        stick.inputDir = {0, 1};
        steps(3);
        stick.inputDir = Vec2(0);
        steps(1);
        EXPECT_EQ(footsteps->walkGrus, c.grus);
        EXPECT_EQ(footsteps->walkWater, c.water);
        EXPECT_EQ(footsteps->walkConcrete, c.concrete);
        EXPECT_EQ(monster.getComponent<fivedays::MoatMonsterControls>()->huntPlayer, c.monsterHunts);
        EXPECT_EQ(krolla.getComponent<fivedays::EnemyAIKrolla>()->monsterGetPlayer, c.monsterHunts);
        EXPECT_EQ(granpa.getComponent<fivedays::EnemyAIGrandpa>()->monsterGetPlayer, c.monsterHunts);
        EXPECT_EQ(controller->onElevator, c.onElevator);
    }
}

TEST_F(Controller, wading_into_the_moat_splashes_once_until_dry_ground_is_reached) {
    GameObject& floor = ground("vallgrav", {0, 0, 0}, {400, 1, 400});
    spawn({0, 0, 0});
    stick.inputDir = {0, 1};
    steps(5);
    EXPECT_EQ(oneShots(sounds), 1) << "one splash however many steps in the water";
    EXPECT_TRUE(controller->haveSplashed);
    // Two steps on gravel clear haveSplashed, which arms the next splash; going back into the
    // water then raises the count from 1 to 2.
    floor.setTag("grus");
    steps(2);
    EXPECT_FALSE(controller->haveSplashed);
    floor.setTag("vallgrav");
    steps(2);
    EXPECT_EQ(oneShots(sounds), 2);
}

TEST_F(Controller, a_crouched_player_under_a_low_roof_cannot_stand_and_the_check_needs_the_stick) {
    ground("floor", {0, 0, 0}, {400, 1, 400});
    spawn({0, 0, 0});
    // Crouched: a shorter capsule, as crouching makes it.
    mover->height = 1.2f;
    mover->center = Vec3(0, -0.15f, 0);
    mover->refresh();
    controller->playerCrouch = true;
    // Roof heights are measured from this point, the player's position when standing on the floor.
    // The roof is 1 thick, so its centre sits half a unit above the wanted underside: 2.5 is low
    // enough to block, 4 is not.
    const float origin = kFeet + 0.01f;
    GameObject& roof = box("LowRoof", "floor", {0, origin + 2.5f + 0.5f, 0}, {400, 1, 400});
    steps(2);

    stick.inputDir = {0, 1};
    steps(2);
    EXPECT_TRUE(controller->NotStand);
    EXPECT_FALSE(crouchButton.activeSelf());

    stick.inputDir = Vec2(0);
    roof.transform().setPosition({0, origin + 4 + 0.5f, 0});
    steps(5);
    EXPECT_TRUE(controller->NotStand) << "standing still keeps the last answer";

    stick.inputDir = {0, 1};
    steps(2);
    EXPECT_FALSE(controller->NotStand);
    EXPECT_TRUE(crouchButton.activeSelf());

    // Water over the head is no roof.
    roof.setName("VallgravWater");
    // The exemption goes by the object's name: at this same height the box blocked as LowRoof and
    // must not as VallgravWater.
    roof.transform().setPosition({0, origin + 2.5f + 0.5f, 0});
    steps(2);
    EXPECT_FALSE(controller->NotStand);
    EXPECT_TRUE(crouchButton.activeSelf());

    // Standing up is always allowed for a player who is not crouched.
    roof.setName("LowRoof");
    // Name and height are those that blocked before; only playerCrouch differs.
    controller->playerCrouch = false;
    steps(2);
    EXPECT_FALSE(controller->NotStand);
    EXPECT_TRUE(crouchButton.activeSelf());
}

TEST_F(Controller, reset_player_movement_clears_the_fall_and_recentres_the_stick) {
    ground("floor", {0, 0, 0});
    spawn({0, 30, 0});
    stick.inputDir = {0, 1};
    controller->fallTimerStarted = true;
    seconds(0.3f);
    // These two make sure there is a real fall to clear; without them the zeros below could pass
    // on a player who never moved.
    ASSERT_GT(controller->timeInAir, 0.2f);
    ASSERT_LT(controller->velocity.y, 0);
    // The checks follow with no step in between, since one more step in the air would start
    // building the fall up again.
    controller->resetPlayerMovement();
    EXPECT_EQ(controller->timeInAir, 0);
    EXPECT_EQ(controller->velocity, Vec3(0));
    EXPECT_FALSE(controller->fallTimerStarted);
    EXPECT_EQ(stick.inputDir, Vec2(0));
}

TEST_F(Controller, in_the_balloon_the_controller_does_nothing_at_all) {
    ground("floor", {0, 0, 0});
    spawn({0, 0, 0});
    steps(3);
    controller->playerInBalloon = true;
    // A tilt the controller normally removes: the pitch of 20 has to survive the half second in
    // the balloon, and one step after leaving it must be 0 again while the heading of 30 is kept.
    player->transform().setEulerAngles({20, 30, 10});
    stick.inputDir = {0, 1};
    const Vec3 at = feet();
    seconds(0.5f);
    EXPECT_NEAR(glm::length(feet() - at), 0, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().x, 20, 1e-3f) << "not even kept upright";
    controller->playerInBalloon = false;
    steps(1);
    EXPECT_NEAR(player->transform().eulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 30, 1e-3f);
}

}  // namespace
