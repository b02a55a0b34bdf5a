/*
 * Helpers that move the player and the old couple to given places, reset footstep, hunt and fire
 * state, and destroy leftover objects by name. They keep no state of their own: callers pass in
 * the objects, and the host component gives access to settings and the scene.
 */
#include "daycycle/day_end_steps.hpp"

#include "interaction/fireplacetimer.hpp"
#include "menu/fadeupdownkrollahunt.hpp"
#include "platform/scene/world.hpp"
#include "player/footsteps.hpp"
#include "settings/keys.hpp"

namespace fivedays::day_end {

// The actor is off while it moves and on afterwards, even if it was off before. Its rotation is
// kept.
void moveTo(platform::GameObject& actor, const platform::Transform& place) {
    actor.setActive(false);
    actor.transform().setPosition(place.position());
    actor.setActive(true);
}

void putInBed(platform::GameObject& player, const platform::Transform& spawn, Footsteps& steps) {
    steps.walkWater = false;
    steps.walkGrus = false;
    steps.walkConcrete = false;
    player.setActive(false);
    player.transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    player.setActive(true);
}

void placeOldEnemies(const platform::Behaviour& host, const Object& krolla, const Place& krollaStart,
                     const Object& granpa, const Place& granpaStart) {
    // An actor the setting leaves out must not go through moveTo, which would switch it on.
    switch (host.settings().getInt(keys::krollagrampsboth)) {
        case 0:
            moveTo(*krolla, *krollaStart);
            moveTo(*granpa, *granpaStart);
            break;
        case 1:
            moveTo(*krolla, *krollaStart);
            break;
        case 2:
            moveTo(*granpa, *granpaStart);
            break;
        default:
            break;
    }
}

void clearHuntMusic(std::initializer_list<const Object*> holders) {
    for (const Object* holder : holders) {
        auto& hunt = (*holder)->require<fadeUpDownKrollaHunt>();
        hunt.krollaHunting = false;
        hunt.grandpaHunting = false;
    }
}

void putOutFire(const Object& fireplaceHolder, const Object& fire, const Object& crow) {
    auto& timer = fireplaceHolder->require<FireplaceTimer>();
    timer.fireIsStarted = false;
    timer.fireTimer = 0;
    fire->setActive(false);
    // crowDead is not reset here, so a dead crow stays away.
    if (!timer.crowDead) crow->setActive(true);
}

void destroyNamed(const platform::Behaviour& host, std::initializer_list<const char*> names) {
    // Removes at most one object per name and passes over names not found.
    for (const char* name : names)
        if (platform::GameObject* found = host.find(name)) host.destroy(*found);
}

}  // namespace fivedays::day_end
