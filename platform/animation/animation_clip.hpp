#pragma once
// Animation clips as data: assets/animations/<name>.json, loaded through Assets.
//
//   { "name": "HouseDoorOpen", "length": 1.2, "wrapMode": "once",
//     "tracks": [ { "path": "Hinge", "rotation": [[0, 0, 0, 0], [1.2, 0, 90, 0]] } ],
//     "events": [ { "time": 0.6, "method": "step", "arg": 1 } ] }
//
// A track animates the object playing the clip ("path" absent or "") or a descendant by its
// relative path. Keys are [time, x, y, z]: positions and scales in local units, rotations as local
// Euler angles in degrees, interpolated per angle so a key pair can turn further than 180 degrees.
// Events call a bindable method on the playing object's components when the playhead passes them.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/field_codec_fwd.hpp"
#include "platform/scene/method_binding.hpp"

namespace platform::anim {

// What a clip does at its end: stop (keeping its last pose), start again, or hold the last pose
// and keep playing.
enum class WrapMode { Once, Loop, ClampForever };

struct Key {
    float time = 0;
    Vec3 value{0};
};

// Key frames of one property: linear between keys, held before the first and after the last.
struct Curve {
    std::vector<Key> keys;
    bool empty() const { return keys.empty(); }
    Vec3 sample(float time) const;
};

struct TransformTrack {
    std::string path;  // "" for the object itself, else relative to it ("Hinge", "Arm/Hand")
    Curve position;
    Curve rotation;  // Euler degrees
    Curve scale;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    MethodArg arg;
};

class AnimationClip {
public:
    static constexpr const char* kAssetKind = "animation clip";

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order

    // Reads a clip; throws std::runtime_error naming what is wrong. `fallbackName` is used when
    // the data has no "name".
    static AnimationClip fromJson(const nlohmann::json& j, const std::string& fallbackName);
    static std::shared_ptr<const AnimationClip> loadFile(const std::filesystem::path& file,
                                                         const std::string& fallbackName);
};

const char* toString(WrapMode mode);

}  // namespace platform::anim

namespace platform {

// Clip fields check, once the scene is built, that the object playing the clip has a component
// with each event's method, so a misspelt event stops the load instead of failing silently.
template <>
struct FieldCodec<AssetRef<anim::AnimationClip>> {
    static constexpr const char* name = "asset name (animation clip)";
    static void read(AssetRef<anim::AnimationClip>& a, const nlohmann::json& j, LoadContext& ctx);
    static void remap(AssetRef<anim::AnimationClip>&, const Remap&) {}
};

}  // namespace platform
