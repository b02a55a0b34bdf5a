// A WAV sound file as the decoder reads it.
#include "platform/audio/audio_clip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    try {
        platform::audio::AudioClip::decodeWav("fuzz", {data, size});
    } catch (const std::exception&) {
    }
    return 0;
}
