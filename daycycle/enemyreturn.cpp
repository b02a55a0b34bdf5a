/*
 * Brings a knocked-out enemy back through counters that update advances frame by frame. A shot
 * enemy goes through ragdollWait, which arms the delay, then returnAfterDelay, doReturn and
 * noArrow; playerDead skips both waits. haveFinishedSpawn lets one return through per arming, so
 * returnAtDeath and returnAfterDelay, which may both apply in a single frame, do not return the
 * enemy twice. A won game holds off returns, and stun runs on a counter of its own.
 */
#include "daycycle/enemyreturn.hpp"

#include "daycycle/checkexitdoors.hpp"
#include "enemies/old_enemy.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "settings/difficulty.hpp"
#include "settings/game_mode.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void EnemyReturn::update() {
    float dt = time().deltaTime();
    everyFrame();
    ragdollWait(dt);
    returnAtDeath();
    returnAfterDelay(dt);
    stun(dt);
}

bool EnemyReturn::stopped() const {
    return gameController->require<CheckExitDoors>().playerWon;
}

// A difficulty rule takes precedence over afterFadeStartTimer, and the time has to be exceeded,
// not just reached. With no rule and the default of 0, the first frame that takes time is enough.
void EnemyReturn::ragdollWait(float dt) {
    if (!ragdollWaiting() || playerDead || stopped()) return;
    RagdolltimerCount += dt;
    const DifficultyRules* rules = currentRules(settings());
    float ragdollTime = rules && rules->shotRagdollTime ? *rules->shotRagdollTime : afterFadeStartTimer;
    if (RagdolltimerCount <= ragdollTime) return;
    setTime2();
    // Re-arms the return; after an earlier return that day the delay would otherwise run out with
    // nothing happening.
    haveFinishedSpawn = false;
    startTimer2 = true;
    ragdollWaiting() = false;
    RagdolltimerCount = 0;
}

void EnemyReturn::returnAtDeath() {
    if (playerDead && !stopped() && !haveFinishedSpawn) doReturn();
}

void EnemyReturn::returnAfterDelay(float dt) {
    if (!startTimer2 && !playerDead) return;
    timerCount -= dt;
    if ((timerCount < 0 || playerDead) && !stopped() && !haveFinishedSpawn) {
        startTimer2 = false;
        doReturn();
    }
}

// There are two ways out: the time is spent, which also ends the hunt, or a ragdoll, the player's
// death or a win ends the stun in the same frame and leaves the hunt flags alone.
void EnemyReturn::stun(float dt) {
    if (!stunned()) return;
    bool cutShort = ai().ragdollSpawn || playerDead || stopped();
    if (!cutShort) {
        stunnedTimer += dt;
        starsStunned->setActive(true);
        const DifficultyRules* rules = currentRules(settings());
        // Practice (and an unknown difficulty) has no stun length: the stun lasts.
        if (!rules || !rules->stunTime || stunnedTimer <= *rules->stunTime) return;
    }
    stunned() = false;
    stunnedTimer = 0;
    endAiStun(!cutShort);
    hideStars();
}

void EnemyReturn::endAiStun(bool recovered) {
    OldEnemyAI& brain = ai();
    brain.getStunned = false;
    ownStunEnd();
    if (!recovered) return;
    brain.huntPlayer = false;
    brain.krollaIsFollow = false;
}

// startTimer2 can still be set here, because a return through returnAtDeath does not clear it.
void EnemyReturn::endOfDay() {
    startTimer2 = false;
    playerDead = false;
    haveFinishedSpawn = false;
}

void EnemyReturn::noArrow() {
    OldEnemyAI& brain = ai();
    brain.hitByGun = false;
    brain.ragdollSpawn = false;
    brain.huntPlayer = false;
    brain.krollaIsFollow = false;
    brain.seePlayer = false;
    brain.waypointStop = true;
    brain.krollaHearObject = false;
    brain.setEnabled(true);
    brain.disableOnlyHeadFollow();
    brain.getStunned = false;
    brain.playerHaveTeddy = false;
    brain.safeTimer = kReturnedSafeTimer;
    if (auto* agent = enemy().getComponent<platform::nav::NavMeshAgent>()) agent->speed = kReturnedAgentSpeed;
    hideStars();
    ragdollWaiting() = false;
    RagdolltimerCount = 0;
    ownStunEnd();
    ownReturn();
    // Stays as the next delay when setTime2 finds no rule for the difficulty.
    timerCount = kArmedReturnDelay;
}

OldEnemyAI& EnemyReturn::ai() const {
    return enemy().require<OldEnemyAI>();
}

void EnemyReturn::hideStars() {
    starsStunned->setActive(false);
}

std::optional<EnemyReturn::Floor> EnemyReturn::playerFloor() const {
    if (playerOnCellarFloor) return Floor::Cellar;
    if (playerOnFirstFloor) return Floor::First;
    if (playerOnSecondFloor) return Floor::Second;
    if (playerOnThirdFloor) return Floor::Third;
    return std::nullopt;
}

platform::Transform* EnemyReturn::returnPlace(int number) const {
    std::optional<Floor> floor = playerFloor();
    if (!floor || number < 1 || number > kPlaces) return nullptr;
    // Rows are draws and columns are floors, both counted from 0: a draw of 3 on Floor::First
    // reads [2][1].
    int place = placeTable()[static_cast<size_t>(number - 1)][static_cast<size_t>(*floor)];
    return startPlace(place).get();
}

void EnemyReturn::doReturn() {
    enemy().setActive(false);
    haveFinishedSpawn = true;
    // The upper bound is left out of the draw, so this gives 1 to 4.
    int number = random().range(1, kPlaces + 1);
    RandomNR = static_cast<float>(number);
    // With no floor flag set the enemy keeps the place it had.
    if (platform::Transform* place = returnPlace(number)) enemy().transform().setPosition(place->position());
    enemy().setActive(true);
    auto& store = settings();
    if (!game_mode::isPractice(store) && store.getInt(keys::krollagrampsboth) != leftOutWhen()) body().setActive(true);
    // Comes last, after the enemy has been switched on, so its state overrides whatever waking
    // set.
    noArrow();
}

void EnemyReturn::setTime2() {
    if (const DifficultyRules* rules = currentRules(settings()); rules && rules->shotReturnDelay)
        timerCount = *rules->shotReturnDelay;
}

// Described as a base because the pure virtual hooks keep EnemyReturn from being created by
// itself.
FIVEDAYS_DESCRIBE_BASE(EnemyReturn, platform::Behaviour) {
    d.field("gameController", &EnemyReturn::gameController)
        .field("starsStunned", &EnemyReturn::starsStunned)
        .field("afterFadeStartTimer", &EnemyReturn::afterFadeStartTimer)
        .field("RagdolltimerCount", &EnemyReturn::RagdolltimerCount)
        .field("timerCount", &EnemyReturn::timerCount)
        .field("startTimer2", &EnemyReturn::startTimer2)
        .field("RandomNR", &EnemyReturn::RandomNR)
        .field("playerDead", &EnemyReturn::playerDead)
        .field("playerOnCellarFloor", &EnemyReturn::playerOnCellarFloor)
        .field("playerOnFirstFloor", &EnemyReturn::playerOnFirstFloor)
        .field("playerOnSecondFloor", &EnemyReturn::playerOnSecondFloor)
        .field("playerOnThirdFloor", &EnemyReturn::playerOnThirdFloor)
        .field("stunnedTimer", &EnemyReturn::stunnedTimer)
        .field("haveFinishedSpawn", &EnemyReturn::haveFinishedSpawn)
        .method("setTime2", &EnemyReturn::setTime2)
        .method("noArrow", &EnemyReturn::noArrow);
}

}  // namespace fivedays
