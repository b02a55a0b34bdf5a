#pragma once
// Every key the game keeps in the settings store, with what its values mean. The store holds
// signed 32-bit integers; a key that was never written reads 0, so 0 is every key's default and a
// fresh install plays Easy, with both old enemies, the ghost girl, music, the intro and limping on,
// the normal look, sensitivity 150, high quality, consent not yet asked, the first object layout
// and the first game-over scene.
//
// Most on/off options store 0 for ON so that a fresh install has them on ("musikOnOff",
// "introOnOff", "limpingOnOff", "vexandriaOnOff"); "NightMareOnOff", "fogOnOff" and
// "twoLocksOnOff" store 1 for ON.
//
// Components read a key at the moment they need it and write it when the player changes the
// control that owns it; nothing is cached, so an option changed in a menu counts at the next read.

namespace fivedays::keys {

// 0 Easy, 1 Normal, 2 Hard, 3 Extreme, 4 Practice (see settings/difficulty.hpp).
inline constexpr const char* DifficultyData = "DifficultyData";
// 0 both old enemies, 1 Krolla only, 2 Grandpa only. The menu stores 0 whenever Practice is chosen.
inline constexpr const char* krollagrampsboth = "krollagrampsboth";
// 0 the ghost girl plays, 1 she is left out.
inline constexpr const char* vexandriaOnOff = "vexandriaOnOff";
// 1 the nightmare look and sound; any other value the normal look.
inline constexpr const char* NightMareOnOff = "NightMareOnOff";
// 0 music on, 1 off.
inline constexpr const char* musikOnOff = "musikOnOff";
// 0 the intro cut-scene plays, 1 it is skipped.
inline constexpr const char* introOnOff = "introOnOff";
// 0 limping on, 1 off. Its toggle is the one writer that flushes the store after writing.
inline constexpr const char* limpingOnOff = "limpingOnOff";
// Look sensitivity as a whole number; 0 means "not set" and reads as 150.
inline constexpr const char* SensSlideData = "SensSlideData";
// 0 high quality (engine quality level 1), 1 low quality (level 0); other values change nothing.
inline constexpr const char* graphSettings = "graphSettings";
// 0 the consent question has not been answered, 1 it has.
inline constexpr const char* GDPRoption = "GDPRoption";
// 1 personalised adverts accepted, 0 refused.
inline constexpr const char* GDPRconsentValue = "GDPRconsentValue";
// 0..5: the object layout of the next game is this value + 1; any other value draws one.
inline constexpr const char* randomNR = "randomNR";
// 0..2: which game-over scene plays next (not consulted in Practice).
inline constexpr const char* GameOverSceneData = "GameOverSceneData";
// 1 fog on, 0 off; read only by its own toggle.
inline constexpr const char* fogOnOff = "fogOnOff";
// 1 on, 0 off; read only by its own toggle.
inline constexpr const char* twoLocksOnOff = "twoLocksOnOff";

// Scenes loaded by name (the splash scene is first in the build order and never loaded by name).
inline constexpr const char* MenuScene = "Menu";
inline constexpr const char* GameScene = "Scene";

}  // namespace fivedays::keys
