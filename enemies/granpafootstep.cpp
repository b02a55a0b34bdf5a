/*
 * Plays the old man's footsteps and carries his shotgun blast from flash to impact. A shot passes
 * through two flags: shoot, raised by granpaShoot, is consumed by the next update, which shows the
 * flash and raises bulletHit; that one stays up while a timer runs and until a cast hits
 * something. The hit is then written as flags on the player, the old woman or the old man, and the
 * next shot's spread is drawn.
 */
#include "enemies/granpafootstep.hpp"

#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "platform/time/time.hpp"
#include "settings/difficulty.hpp"
#include "settings/game_mode.hpp"

namespace fivedays {

using platform::GameObject;
using platform::Vec3;

// Each limit is replaced only if the difficulty supplies it. The draw comes last because the first
// shot already uses it.
void GranpaFootstep::awake() {
    if (const DifficultyRules* rules = currentRules(settings())) {
        if (rules->hitAccMin) hitAccMin = *rules->hitAccMin;
        if (rules->hitAccMax) hitAccMax = *rules->hitAccMax;
    }
    Inaccuracy = random().range(hitAccMin, hitAccMax);
}

void GranpaFootstep::step() {
    // He walks silently where he does not really play: in practice and when only she plays.
    if (game_mode::isPractice(settings()) || game_mode::enemySelection(settings()) == EnemySelection::KrollaOnly)
        return;
    // Gravel wins over water when both flags are set; with neither, the floor clips play, whatever
    // walkFloor says.
    const Clips& clips = walkGrus ? footstepGrusKrolla : walkWater ? footstepWaterKrolla : footstepKrolla;
    // An empty list has no index to draw, so the step stays silent.
    if (clips.empty()) return;
    const int pick = random().range(0, static_cast<int>(clips.size()));
    require<platform::audio::AudioSource>().playOneShot(clips[static_cast<size_t>(pick)]);
}

void GranpaFootstep::setNoRotate(bool on) {
    granpa->require<EnemyAIGrandpa>().noRotate = on;
}
void GranpaFootstep::granpaNoRotate() {
    setNoRotate(true);
}
void GranpaFootstep::granpaRotate() {
    setNoRotate(false);
}

void GranpaFootstep::update() {
    if (shoot) {
        bulletHit = true;
        muzzleFlash->setActive(true);
        const auto& muzzle = shootPoint->transform();
        destroy(instantiate(*muzzleSmoke, muzzle.position(), muzzle.rotation()), kEffectLife);
        shoot = false;
    }
    if (!bulletHit) return;
    // The flash's own frame counts too: at 0.06 s a frame the timer reads 0.06, 0.12, then 0.18,
    // and the bullet is cast on the third.
    shootHitTime += time().deltaTime();
    if (shootHitTime > kBulletAfter) castBullet();
}

void GranpaFootstep::castBullet() {
    const Vec3 from = shootPoint->transform().position();
    auto& oldMan = granpa->require<EnemyAIGrandpa>();
    Vec3 direction;
    // A spread of zero or less means a dead-on shot at any distance. With the default limits of
    // -0.1 and 0.4, about one draw in five falls there.
    if (Inaccuracy <= 0 || oldMan.distance < kAimedWithin) {
        direction = playerHitpoint->transform().position() - from;
    } else {
        // The offset is at most Inaccuracy long, so with 0.4 the shot strays less than 24 degrees
        // from his unit forward direction.
        const platform::Vec2 spread = random().insideUnitCircle() * Inaccuracy;
        direction = granpa->transform().forward() + Vec3(spread.x, spread.y, 0);
    }
    // Normalising a vector of almost no length would give an unusable direction. bulletHit stays
    // set, so the next frame tries again.
    if (glm::length(direction) < 1e-6f) return;
    auto hit = platform::physics::raycast(world(), from, glm::normalize(direction), weaponRange);
    if (!hit) return;  // cast again next frame
    GameObject* struck = hit->gameObject.get();
    auto& oldWoman = krolla->require<EnemyAIKrolla>();
    if (struck && struck->compareTag("Player")) {
        player->require<playerCaught>().playerIsShot = true;
        // Makes anotherEnemyHasPlayer() true for the old woman.
        oldWoman.granpaGetPlayer = true;
        oldMan.playerGetCaught = true;
    } else if (struck && struck->compareTag("krolla")) {
        oldWoman.hitByGun = true;
    }
    destroy(instantiate(*impactSound, hit->point, platform::math::identity()), kEffectLife);
    // Reached only after a hit on anything, walls included; this ends the shot and readies the
    // timer and spread for the next.
    shootHitTime = 0;
    bulletHit = false;
    Inaccuracy = random().range(hitAccMin, hitAccMax);
}

// The methods are registered so that they can be called by name, as his clips do for footfalls and
// shots.
FIVEDAYS_DESCRIBE(GranpaFootstep, platform::Behaviour) {
    using G = GranpaFootstep;
    d.field("footstepKrolla", &G::footstepKrolla)
        .field("footstepGrusKrolla", &G::footstepGrusKrolla)
        .field("footstepWaterKrolla", &G::footstepWaterKrolla)
        .field("walkGrus", &G::walkGrus)
        .field("walkFloor", &G::walkFloor)
        .field("walkWater", &G::walkWater)
        .field("granpa", &G::granpa)
        .field("shootPoint", &G::shootPoint)
        .field("player", &G::player)
        .field("playerHitpoint", &G::playerHitpoint)
        .field("krolla", &G::krolla)
        .field("muzzleFlash", &G::muzzleFlash)
        .field("impactSound", &G::impactSound)
        .field("muzzleSmoke", &G::muzzleSmoke)
        .field("weaponRange", &G::weaponRange)
        .field("hitAccMin", &G::hitAccMin)
        .field("hitAccMax", &G::hitAccMax)
        .field("shoot", &G::shoot)
        .field("bulletHit", &G::bulletHit)
        .field("shootHitTime", &G::shootHitTime)
        .field("Inaccuracy", &G::Inaccuracy)
        .method("step", &G::step)
        .method("granpaShoot", &G::granpaShoot)
        .method("granpaNoRotate", &G::granpaNoRotate)
        .method("granpaRotate", &G::granpaRotate);
}

}  // namespace fivedays
