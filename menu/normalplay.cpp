/*
 * Writes the normal values straight to the world's clock and audio system without reading the old
 * ones, so a repeated call changes nothing more.
 */
#include "menu/normalplay.hpp"

#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

void soundBackOn(platform::World& world) {
    auto& audio = world.system<platform::audio::AudioSystem>();
    audio.setMasterVolume(1);
    audio.setPaused(false);
}

void restoreNormalPlay(platform::World& world, PausedAudio paused) {
    world.time().timeScale = 1;
    // Both branches set the volume; Left differs in not touching the pause flag.
    if (paused == PausedAudio::Resumed)
        soundBackOn(world);
    else
        world.system<platform::audio::AudioSystem>().setMasterVolume(1);
}

void backToMenu::awake() {
    restoreNormalPlay(world(), PausedAudio::Left);
}

FIVEDAYS_DESCRIBE(backToMenu, platform::Behaviour) {}

}  // namespace fivedays
