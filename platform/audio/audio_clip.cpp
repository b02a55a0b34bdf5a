/*
 * Loads a named sound from disk and turns it into interleaved float samples at the rate and
 * channel count of its source. The loader registered at the end calls loadFile(), which picks a
 * .wav or .ogg and hands its bytes to the matching decoder. WAV data has its chunk sizes checked
 * first, then SDL parses it and converts the sample format, and fromSamples() builds the shared,
 * read-only clip. Damaged or unsupported data throws std::runtime_error, while a sound with no
 * file gives null.
 */
#include "platform/audio/audio_clip.hpp"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/scene/assets.hpp"

namespace platform::audio {

namespace {

std::vector<unsigned char> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used on a decoded header before its samples are converted, and again by the constructor for
// samples from any source.
void checkShape(int sampleRate, int channels) {
    if (sampleRate < 1000 || sampleRate > 192000)
        throw std::runtime_error("unsupported sample rate " + std::to_string(sampleRate));
    if (channels != 1 && channels != 2)
        throw std::runtime_error("unsupported channel count " + std::to_string(channels) + " (mono or stereo only)");
}

// SDL makes room for what a chunk claims before it reads the chunk: a few hundred bytes claiming
// 4 GB would take a phone's memory. Every chunk of a RIFF file must fit in the file.
void checkChunksFit(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return;  // SDL says what it is not
    // RIFF sizes are little-endian, so the bytes 10 27 00 00 (hex) read as 10000. The 64-bit type
    // keeps the shift by 24 out of the sign bit and the sums below from wrapping.
    auto u32 = [&](size_t at) {
        return static_cast<std::uint64_t>(bytes[at]) | static_cast<std::uint64_t>(bytes[at + 1]) << 8 |
               static_cast<std::uint64_t>(bytes[at + 2]) << 16 | static_cast<std::uint64_t>(bytes[at + 3]) << 24;
    };
    // Starts after "RIFF", the size and the form type. The loop condition leaves room for a
    // chunk's 8-byte header, so the subtraction for room cannot go below zero.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint64_t size = u32(at + 4), room = bytes.size() - at - 8;
        if (size > room)
            throw std::runtime_error("not a readable WAV file: its '" +
                                     std::string(bytes.begin() + at, bytes.begin() + at + 4) + "' chunk claims " +
                                     std::to_string(size) + " bytes; the file holds " + std::to_string(room) +
                                     " after it");
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    checkShape(sampleRate_, channels_);
    // Drops a trailing part of a frame, so 7 stereo samples become 6. The check above must come
    // first, as zero channels would make this a division by zero.
    samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

// SDL reads the RIFF container and its PCM variants (8/16/32-bit, float, ADPCM); SDL_AudioCVT
// turns whatever it found into floats. Neither needs SDL_Init.
std::shared_ptr<const AudioClip> AudioClip::decodeWav(std::string name, std::span<const unsigned char> bytes) {
    // A data chunk cut short is a damaged file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    checkChunksFit(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw on success and on failure, so it must not be closed again here.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        throw std::runtime_error(std::string("not a readable WAV file: ") + SDL_GetError());
    // SDL allocated the buffer; the owner frees it on return and on each throw below.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    checkShape(wav.freq, wav.channels);
    if (length == 0) throw std::runtime_error("the WAV file holds no sound");
    SDL_AudioCVT cvt;
    // Rate and channels are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) < 0)
        throw std::runtime_error(std::string("unsupported WAV sample format: ") + SDL_GetError());
    // SDL converts in place, so the buffer needs space for the largest step. 1000 bytes of 16-bit
    // sound become 2000 bytes of float, which is 500 samples.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) throw std::runtime_error(SDL_GetError());
    // Sound that is already float needs no conversion and len_cvt is not filled in, so the source
    // length is used.
    int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<float> samples(static_cast<size_t>(outBytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return fromSamples(std::move(name), wav.freq, wav.channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::filesystem::path& withoutExtension,
                                                     const std::string& name) {
    // A .wav wins over an .ogg of the same name. If it exists but cannot be decoded, the error
    // goes to the caller and the .ogg is not tried.
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = withoutExtension;
        // Appends instead of replacing an extension, so a name with a dot such as "step.01" stays
        // whole: "step.01.wav".
        file += ext;
        if (!std::filesystem::is_regular_file(file)) continue;
        auto bytes = readAll(file);
        try {
            return std::strcmp(ext, ".wav") == 0 ? decodeWav(name, bytes) : decodeOgg(name, bytes);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(file.string() + ": " + e.what());
        }
    }
    return nullptr;
}

namespace {
// Initialising this constant does the registering, so no call is needed. The extension passed to
// fileFor() is empty because loadFile() adds its own.
const bool registered = [] {
    Assets::registerLoader<AudioClip>([](Assets& assets, const std::string& name) {
        return AudioClip::loadFile(assets.fileFor("sounds", name, ""), name);
    });
    return true;
}();
}  // namespace

}  // namespace platform::audio
