// The Ogg Vorbis decoder is stb_vorbis, compiled here once; it is kept apart from the rest of
// the audio code because its implementation defines short macro names.
#include <stb_vorbis.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/audio/audio_clip.hpp"

namespace platform::audio {

std::shared_ptr<const AudioClip> AudioClip::decodeOgg(std::string name, std::span<const unsigned char> bytes) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) throw std::runtime_error("not a readable Ogg Vorbis file");
    std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(decoded[i]) / 32768.0f;
    std::free(decoded);
    return fromSamples(std::move(name), rate, channels, std::move(samples));
}

}  // namespace platform::audio
