/*
 * Turns clip JSON into checked clip data, samples its curves, and resolves clip names found in
 * scene data. Parsing throws at the first mistake, so playback can count on increasing key times,
 * events in time order and a length that covers them all. A static initializer registers the file
 * loader with Assets; the field codec at the end fetches clips through Assets and defers a second
 * check, of a clip against the object that plays it, until that object's children and components
 * can be looked up.
 */
#include "platform/animation/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/scene/data_file.hpp"
#include "platform/scene/field_codec.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace platform::anim {

namespace {

[[noreturn]] void bad(const std::string& what) {
    throw std::runtime_error(what);
}

// Numbers past a float's range would play as infinities.
float number(const nlohmann::json& j, const std::string& what) {
    if (!j.is_number()) bad(what + ": expected a number, found " + platform::detail::shown(j));
    double v = j.get<double>();
    // Compared as a double, before the cast. The condition is negated so that a NaN, which fails
    // every comparison, is rejected too.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
        bad(what + ": " + platform::detail::shown(j) + " is out of range");
    return static_cast<float>(v);
}

WrapMode wrapModeFrom(const nlohmann::json& j) {
    // A value that is not a string becomes "", which matches no mode and so ends in the error
    // below.
    std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "once") return WrapMode::Once;
    if (s == "loop") return WrapMode::Loop;
    if (s == "clampForever") return WrapMode::ClampForever;
    bad("\"wrapMode\": expected \"once\", \"loop\" or \"clampForever\", found " + platform::detail::shown(j));
}

Curve curveFrom(const nlohmann::json& j, const std::string& what) {
    if (!j.is_array()) bad(what + ": expected a list of [time, x, y, z] keys");
    Curve c;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 4)
            bad(what + ": a key must be [time, x, y, z], found " + platform::detail::shown(k));
        Key key{number(k[0], what), {number(k[1], what), number(k[2], what), number(k[3], what)}};
        // Equal times are refused as well: sample divides by the gap between neighbouring keys,
        // and two keys at 0.5 would make that gap zero.
        if (!c.keys.empty() && key.time <= c.keys.back().time) bad(what + ": key times must increase");
        c.keys.push_back(key);
    }
    return c;
}

MethodArg argFrom(const nlohmann::json& j) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the general number test, which integers also pass. So 1 reaches the method
    // as an int and 1.0 as a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    bad("event \"arg\": expected a bool, a number or a string, found " + platform::detail::shown(j));
}

// Makes a misspelt key such as "lenght" an error; otherwise it would be ignored and the default
// used without notice.
void allowOnly(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& what) {
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            bad(what + ": unknown key \"" + key + "\"");
    }
}

float lastTime(const Curve& c) {
    // An empty curve counts as ending at 0, so it never lengthens the clip.
    return c.empty() ? 0 : c.keys.back().time;
}

}  // namespace

Vec3 Curve::sample(float time) const {
    if (keys.empty()) return Vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The two returns above ensure that it exists and has a
    // key before it, so both neighbours are valid.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // For keys 0 at time 0 and 90 at time 1.2, sampling at 0.3 gives f = 0.25 and a value of 22.5.
    float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

AnimationClip AnimationClip::fromJson(const nlohmann::json& j, const std::string& fallbackName) {
    if (!j.is_object()) bad("a clip must be a JSON object");
    allowOnly(j, {"name", "length", "wrapMode", "tracks", "events"}, "clip");
    AnimationClip clip;
    clip.name = fallbackName;
    if (j.contains("name")) {
        if (!j["name"].is_string() || j["name"].get<std::string>().empty()) bad("\"name\": expected a clip name");
        clip.name = j["name"].get<std::string>();
    }
    if (j.contains("wrapMode")) clip.wrapMode = wrapModeFrom(j["wrapMode"]);
    // Gathers the latest key or event time over all tracks and events; it is the default length
    // and the lower limit for a given one.
    float end = 0;
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) bad("\"tracks\": expected a list");
        for (const auto& t : j["tracks"]) {
            if (!t.is_object()) bad("a track must be an object");
            allowOnly(t, {"path", "position", "rotation", "scale"}, "track");
            TransformTrack track;
            if (t.contains("path")) {
                if (!t["path"].is_string()) bad("track \"path\": expected a string");
                track.path = t["path"].get<std::string>();
            }
            std::string what = "track '" + track.path + "'";
            if (t.contains("position")) track.position = curveFrom(t["position"], what + " position");
            if (t.contains("rotation")) track.rotation = curveFrom(t["rotation"], what + " rotation");
            if (t.contains("scale")) track.scale = curveFrom(t["scale"], what + " scale");
            end = std::max({end, lastTime(track.position), lastTime(track.rotation), lastTime(track.scale)});
            clip.tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) bad("\"events\": expected a list");
        for (const auto& e : j["events"]) {
            if (!e.is_object()) bad("an event must be an object");
            allowOnly(e, {"time", "method", "arg"}, "event");
            if (!e.contains("method") || !e["method"].is_string()) bad("an event needs a \"method\" name");
            // A missing "time" becomes a null value, which number() refuses, so every event has to
            // state its time. A missing "arg" is allowed and means no argument.
            AnimationEvent ev{number(e.value("time", nlohmann::json()), "event \"time\""),
                              e["method"].get<std::string>(), e.contains("arg") ? argFrom(e["arg"]) : MethodArg{}};
            if (ev.time < 0) bad("event '" + ev.method + "': time must not be negative");
            end = std::max(end, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // Players walk this list in order to fire events, so it must be sorted by time. The stable
        // sort keeps events that share a time in the order the file lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // With a last key at 1.2 and an event at 0.6 the default is 1.2. A given 2.0 adds a rest after
    // the last key, while 1.0 is refused because the playhead would never reach that key.
    clip.length = j.contains("length") ? number(j["length"], "\"length\"") : end;
    if (clip.length < end) bad("\"length\" is shorter than the clip's last key or event");
    if (clip.length < 0) bad("\"length\" must not be negative");
    // A loop of no length would wrap its playhead by zero.
    if (clip.wrapMode == WrapMode::Loop && clip.length <= 0) bad("a looping clip needs a \"length\" above 0");
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::loadFile(const std::filesystem::path& file,
                                                             const std::string& fallbackName) {
    // A missing file gives null, while a file that exists but is wrong throws, so callers can tell
    // an unknown clip from a broken one.
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    nlohmann::json j = readDataFile(file);
    try {
        return std::make_shared<const AnimationClip>(fromJson(j, fallbackName));
    } catch (const std::runtime_error& e) {
        // Puts the file's path in front of the message, since fromJson knows only the data and not
        // where it came from.
        bad(file.string() + ": " + e.what());
    }
}

const char* toString(WrapMode mode) {
    switch (mode) {
        case WrapMode::Once:
            return "once";
        case WrapMode::Loop:
            return "loop";
        case WrapMode::ClampForever:
            return "clampForever";
    }
    return "?";
}

namespace {
// Asset "Krolla/Walk" is assets/animations/Krolla/Walk.json; its clip name defaults to "Walk",
// so objects can each have their own "idle".
const bool registered = [] {
    Assets::registerLoader<AnimationClip>([](Assets& assets, const std::string& name) {
        return AnimationClip::loadFile(assets.fileFor("animations", name, ".json"),
                                       std::filesystem::path(name).filename().string());
    });
    return true;
}();
}  // namespace

}  // namespace platform::anim

namespace platform {

void FieldCodec<AssetRef<anim::AnimationClip>>::read(AssetRef<anim::AnimationClip>& a, const nlohmann::json& j,
                                                     LoadContext& ctx) {
    // An explicit null clears the reference and is not an error; the clip is then simply absent.
    if (j.is_null()) {
        a = {};
        return;
    }
    if (!j.is_string()) detail::wrongType(ctx, name, j);
    a.name = j.get<std::string>();
    try {
        a.asset = ctx.assets->get<anim::AnimationClip>(a.name);
    } catch (const std::exception& e) {
        ctx.fail(std::string("animation clip '") + a.name + "': " + e.what());
    }
    if (!a.asset) ctx.fail("unknown animation clip '" + a.name + "'");
    // Without tracks or events there is nothing to match against the object, so no check is
    // queued.
    if (a.asset->events.empty() && a.asset->tracks.empty()) return;
    // The check runs after this call has returned, so it captures its own copy of the context and
    // a share in the clip instead of references to them.
    LoadContext where = ctx;
    std::shared_ptr<const anim::AnimationClip> clip = a.asset;
    ctx.deferReference(".", ctx, [where, clip](GameObject& self) {
        // An empty path means the object itself, which always exists. Any other path has to lead
        // to a descendant, or the track would have nothing to move.
        for (const auto& track : clip->tracks)
            if (!track.path.empty() && !self.transform().find(track.path))
                where.fail("clip '" + clip->name + "' animates '" + track.path + "', which this object does not have");
        for (const auto& event : clip->events) {
            // One component with the method is enough. A component whose type is not registered is
            // passed over, as it has no method table to search.
            bool found = false;
            for (const auto& c : self.components()) {
                const ComponentType* type = Registry::instance().typeOf(*c);
                found = found || (type && type->method(event.method));
            }
            if (!found)
                where.fail("clip '" + clip->name + "' has an event calling '" + event.method +
                           "', but no component of this object has a bindable method of that name");
        }
    });
}

}  // namespace platform
