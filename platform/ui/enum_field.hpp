#pragma once
// Interface enumerations in scene data: by name ("MiddleCenter") or by number (4).
#include <array>
#include <string>

#include "platform/scene/field_codec.hpp"

namespace platform::ui::detail {

template <class E, size_t N>
void readEnum(E& v, const nlohmann::json& j, LoadContext& ctx, const std::array<const char*, N>& names) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i >= 0 && i < static_cast<int>(N)) {
            v = static_cast<E>(i);
            return;
        }
    } else if (j.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) {
                v = static_cast<E>(i);
                return;
            }
    }
    std::string choices;
    for (const char* n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    ctx.fail("expected one of " + choices + " (or its number 0.." + std::to_string(N - 1) + "), got " + j.dump());
}

}  // namespace platform::ui::detail

#define FIVEDAYS_UI_ENUM_FIELD(Enum, ...)                                              \
    template <>                                                                        \
    struct platform::FieldCodec<Enum> {                                                \
        static constexpr const char* name = "one of " #__VA_ARGS__ " (or its number)"; \
        static void read(Enum& v, const nlohmann::json& j, LoadContext& ctx) {         \
            static constexpr std::array kNames{__VA_ARGS__};                           \
            ::platform::ui::detail::readEnum(v, j, ctx, kNames);                       \
        }                                                                              \
        static void remap(Enum&, const Remap&) {}                                      \
    };
