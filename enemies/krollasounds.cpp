/*
 * Both public methods hand their own list to say(), which draws a line, puts it on the object's
 * audio source and plays it.
 */
#include "enemies/krollasounds.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

void KrollaSounds::say(const Clips& lines) {
    // Without lines the source keeps its clip and whatever it is playing.
    if (lines.empty()) return;
    auto& voice = require<platform::audio::AudioSource>();
    voice.clip = lines[static_cast<size_t>(random().range(0, static_cast<int>(lines.size())))];
    voice.play();
}

void KrollaSounds::startKrollaSound() {
    say(Talk);
}
void KrollaSounds::krollaSkrattar() {
    say(See);
}

FIVEDAYS_DESCRIBE(KrollaSounds, platform::Behaviour) {
    d.field("Talk", &KrollaSounds::Talk)
        .field("See", &KrollaSounds::See)
        .method("startKrollaSound", &KrollaSounds::startKrollaSound)
        .method("krollaSkrattar", &KrollaSounds::krollaSkrattar);
}

}  // namespace fivedays
