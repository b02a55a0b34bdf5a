#pragma once
#include <optional>
#include <string_view>

namespace fivedays {

// The footstep sounds the player's steps know: floor (the concrete clips, `walkConcrete`), gravel
// (`walkGrus`) and moat water (`walkWater`).
enum class StepSurface { Floor, Gravel, Water };

// The footstep sound of a ground tag. Every ground the level uses has one (the list is in
// assets/level/README.md): floor-like grounds sound as floor. Other tags (walls, doors,
// furniture) have none, and the steps keep the sound they had.
std::optional<StepSurface> stepSurface(std::string_view groundTag);

}  // namespace fivedays
