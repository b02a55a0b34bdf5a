#pragma once
// The steps both ends of a day take alike: the one after a catch (EndDay) and the one under a bed
// (playerCaughtUnderBed). Each sequence keeps its own order and its own list of what it resets.
// The day's start after a skipped intro (StartNewDay) puts the player in bed the same way.
#include <initializer_list>

#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {
class Footsteps;
}

namespace fivedays::day_end {

using Object = platform::Handle<platform::GameObject>;
using Place = platform::Handle<platform::Transform>;

// Switched off, moved and switched on again, so the actor wakes at its new place.
void moveTo(platform::GameObject& actor, const platform::Transform& place);
// The player at the spawn place by his bed, facing as it does, switched off and on again so that
// his mover wakes there; his footsteps forget the ground they were on.
void putInBed(platform::GameObject& player, const platform::Transform& spawn, Footsteps& steps);
// Back to their start places, by which of the two the game mode plays ("krollagrampsboth").
void placeOldEnemies(const platform::Behaviour& host, const Object& krolla, const Place& krollaStart,
                     const Object& granpa, const Place& granpaStart);
// Both hunt-music objects stop hunting.
void clearHuntMusic(std::initializer_list<const Object*> holders);
// The fire goes out and the crow comes back unless it is dead.
void putOutFire(const Object& fireplaceHolder, const Object& fire, const Object& crow);
// Destroys each named object that is there.
void destroyNamed(const platform::Behaviour& host, std::initializer_list<const char*> names);

}  // namespace fivedays::day_end
