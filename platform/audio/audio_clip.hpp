#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// Decoded sound: 32-bit float samples, interleaved when stereo. Loaded by name from
// assets/sounds/<name>.wav (or .ogg), or made in code (`fromSamples`) and added to Assets.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio clip";

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    // Sample of `channel` at frame `frame` (mono clips give their one channel for both).
    float at(int frame, int channel) const {
        return samples_[static_cast<size_t>(frame * channels_ + (channels_ == 1 ? 0 : channel))];
    }

    static std::shared_ptr<const AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples);
    // Decoders; they throw std::runtime_error for damaged or unsupported data.
    static std::shared_ptr<const AudioClip> decodeWav(std::string name, std::span<const unsigned char> bytes);
    static std::shared_ptr<const AudioClip> decodeOgg(std::string name, std::span<const unsigned char> bytes);
    // Null when neither file exists.
    static std::shared_ptr<const AudioClip> loadFile(const std::filesystem::path& withoutExtension,
                                                     const std::string& name);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace platform::audio
