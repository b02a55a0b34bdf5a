/*
 * Generates the codec that reads an enumeration from scene data through a list of its names.
 */
#pragma once
// Interface enumerations in scene data: by name ("MiddleCenter") or by number (4).
#include <array>

#include "platform/scene/field_codec_fwd.hpp"

// The position in the list is cast to the enumeration, so names must follow the enumerators'
// order, from 0 without gaps: the third name reads as 2. Use it outside platform::ui, as a
// specialization must be declared in a namespace enclosing its template.
#define FIVEDAYS_UI_ENUM_FIELD(Enum, ...)                                                                   \
    template <>                                                                                             \
    struct platform::FieldCodec<Enum> {                                                                     \
        static constexpr const char* name = "one of " #__VA_ARGS__ " (or its number)";                      \
        static void read(Enum& v, const nlohmann::json& j, LoadContext& ctx) {                              \
            static constexpr std::array kNames{__VA_ARGS__};                                                \
            v = static_cast<Enum>(::platform::detail::readEnumIndex(j, ctx, kNames.data(), kNames.size())); \
        }                                                                                                   \
        static void remap(Enum&, const Remap&) {}                                                           \
    };
