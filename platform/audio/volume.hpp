#pragma once
#include <algorithm>

#include "platform/scene/field_codec_fwd.hpp"

namespace platform::audio {

// A level kept within 0..1: a lower value is stored as 0, a higher one as 1. Game code fades
// volumes by adding to them every frame and then tests for exactly 0, which relies on this.
class Volume {
public:
    Volume(float v = 1) : value_(clamp(v)) {}
    Volume& operator=(float v) {
        value_ = clamp(v);
        return *this;
    }
    Volume& operator+=(float d) { return *this = value_ + d; }
    Volume& operator-=(float d) { return *this = value_ - d; }
    operator float() const { return value_; }
    float value() const { return value_; }

private:
    static float clamp(float v) { return std::clamp(v, 0.0f, 1.0f); }
    float value_;
};

}  // namespace platform::audio

namespace platform {

template <>
struct FieldCodec<audio::Volume> {
    static constexpr const char* name = "number 0..1";
    static void read(audio::Volume& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readNumber(j, ctx); }
    static void remap(audio::Volume&, const Remap&) {}
};

}  // namespace platform
