#pragma once
// A float kept within 0..1 whatever is written to it (fill amounts, group alphas), so that game
// code can assign and do arithmetic on it as on a plain float.
#include <algorithm>

#include "platform/scene/field_codec_fwd.hpp"

namespace platform::ui {

class Clamped01 {
public:
    constexpr Clamped01(float v = 1) : value_(clamp(v)) {}
    constexpr Clamped01& operator=(float v) {
        value_ = clamp(v);
        return *this;
    }
    constexpr Clamped01& operator+=(float v) { return *this = value_ + v; }
    constexpr Clamped01& operator-=(float v) { return *this = value_ - v; }
    constexpr operator float() const { return value_; }

private:
    // NaN reads as 0: a broken computation must not make a widget draw garbage.
    static constexpr float clamp(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
    float value_;
};

}  // namespace platform::ui

namespace platform {
template <>
struct FieldCodec<ui::Clamped01> {
    static constexpr const char* name = "float (0..1)";
    static void read(ui::Clamped01& v, const nlohmann::json& j, LoadContext& ctx) { v = detail::readNumber(j, ctx); }
    static void remap(ui::Clamped01&, const Remap&) {}
};
}  // namespace platform
