// Ogg Vorbis through the reference decoder (libvorbisfile), reading the file's bytes from memory.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/audio/audio_clip.hpp"

namespace platform::audio {

namespace {

// The bytes as a file the decoder reads, seeks in and asks the place of.
struct Source {
    // A view only: the caller's bytes must stay alive until decoding is done.
    std::span<const unsigned char> bytes;
    // Stays within 0..bytes.size(), which keeps the subtraction in readSource from wrapping.
    size_t at = 0;
};

size_t readSource(void* into, size_t size, size_t count, void* source) {
    auto& s = *static_cast<Source*>(source);
    if (size == 0) return 0;
    // Counts whole items as fread does: with 10 bytes left and a size of 4 it gives 2 items and
    // moves 8 bytes. At the end it returns 0.
    const size_t items = std::min(count, (s.bytes.size() - s.at) / size);
    std::memcpy(into, s.bytes.data() + s.at, items * size);
    s.at += items * size;
    return items;
}

int seekSource(void* source, ogg_int64_t offset, int whence) {
    auto& s = *static_cast<Source*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(s.bytes.size());
    const ogg_int64_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s.at) : size;
    // Tested without adding offset to from, which could overflow. In 100 bytes at place 40, a
    // relative seek of 70 exceeds the 60 left and fails, with the place unmoved.
    if (offset < -from || offset > size - from) return -1;
    s.at = static_cast<size_t>(from + offset);
    return 0;
}

long tellSource(void* source) {
    return static_cast<long>(static_cast<Source*>(source)->at);
}

std::string reason(long error) {
    switch (error) {
        case OV_ENOTVORBIS:
            return "no Vorbis stream in it";
        case OV_EBADHEADER:
            return "a damaged Vorbis header";
        case OV_EVERSION:
            return "an unknown Vorbis version";
        case OV_HOLE:
            return "a page missing or damaged";
        case OV_EBADLINK:
            return "a damaged link between its streams";
        default:
            return "decoder error " + std::to_string(error);
    }
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::decodeOgg(std::string name, std::span<const unsigned char> bytes) {
    Source source{bytes};
    OggVorbis_File file;
    // No close callback, since the source lives on this stack and owns nothing.
    const ov_callbacks callbacks{readSource, seekSource, nullptr, tellSource};
    if (const int error = ov_open_callbacks(&source, &file, nullptr, 0, callbacks); error != 0)
        throw std::runtime_error("not a readable Ogg Vorbis file: " + reason(error));
    // Made only after a successful open, as a failed one leaves nothing to clear. From here
    // ov_clear runs on every way out, including the throws below.
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> open(&file, &ov_clear);
    const vorbis_info& first = *ov_info(&file, -1);
    const int channels = first.channels;
    const long rate = first.rate;
    std::vector<float> samples;
    for (;;) {
        float** pcm = nullptr;
        int stream = 0;
        // Gives up to 4096 frames, 0 at the end or a negative error. The decoder owns pcm, so the
        // samples are copied out before the next call.
        const long frames = ov_read_float(&file, &pcm, 4096, &stream);
        if (frames == 0) break;
        // A damaged page is a damaged file, not a sound with a gap.
        if (frames < 0) throw std::runtime_error("damaged Ogg Vorbis sound: " + reason(frames));
        // An Ogg file may chain several streams, each with its own format, while a clip has one
        // rate and channel count for all its samples.
        const vorbis_info& now = *ov_info(&file, stream);
        if (now.channels != channels || now.rate != rate)
            throw std::runtime_error("the Ogg file's streams differ in channels or sample rate");
        // The decoder gives one array per channel; this interleaves them as left, right, left,
        // right. Decoded floats can overshoot full scale, hence the clamp.
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) samples.push_back(std::clamp(pcm[c][f], -1.0f, 1.0f));
    }
    return fromSamples(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace platform::audio
