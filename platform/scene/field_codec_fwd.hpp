#pragma once
// What a header needs to declare how its own field type is read from scene data, without pulling
// in the JSON library or the registry: the codec template, the loader's context and the reading
// helpers, all by declaration. The full codecs are in field_codec.hpp, which only the .cpp files
// that describe components include (through describe.hpp).
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

struct LoadContext;
struct Remap;

// FieldCodec<T>: `name` (what --list-components prints), `read(T&, json, LoadContext&)` and
// `remap(T&, const Remap&)` (references inside an instantiated copy point into the copy).
template <class T, class = void>
struct FieldCodec;

namespace detail {
// The readers below fail with "expected <what>, found ..." on a value of another kind.
bool isNull(const nlohmann::json& j);
bool readBool(const nlohmann::json& j, const LoadContext& ctx, const char* what);
int readInt(const nlohmann::json& j, const LoadContext& ctx, const char* what);
std::string readString(const nlohmann::json& j, const LoadContext& ctx, const char* what);
// The number of elements of a list, and one of them.
std::size_t readListSize(const nlohmann::json& j, const LoadContext& ctx, const char* what);
const nlohmann::json& element(const nlohmann::json& list, std::size_t i);
[[noreturn]] void wrongType(const LoadContext& ctx, const char* expected, const nlohmann::json& j);
// A value from data as messages show it: cut short, containers by their size.
std::string shown(const nlohmann::json& j);
float readNumber(const nlohmann::json& j, const LoadContext& ctx);
void readFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* what,
                const LoadContext& ctx);
// An enumeration written by name (one of `names`) or by number; fails naming the choices.
int readEnumIndex(const nlohmann::json& j, const LoadContext& ctx, const char* const* names, std::size_t count);
}  // namespace detail

}  // namespace platform
