/*
 * Builds a fresh list of coloured debug lines from the world on each call. The eyes are gathered
 * first by walking down from the root objects; each then adds two crossing fans for its cone and
 * the sight lines it last recorded, and the hear markers follow. No ray is cast here, so the
 * colours show what the eyes themselves found.
 */
#include "enemies/sightview.hpp"

#include <cmath>

#include "enemies/enemyeye.hpp"
#include "enemies/hearmarkers.hpp"
#include "platform/app/debug_views.hpp"
#include "platform/core/math.hpp"
#include "platform/scene/world.hpp"

namespace fivedays::sightview {

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using platform::render::DebugLine;
using Result = EnemySight::LineResult;

namespace {

constexpr int kArcSegments = 16;

Color colourOf(Result r) {
    switch (r) {
        case Result::Seen:
            return kSeen;
        case Result::OutsideCone:
            return kOutsideCone;
        case Result::OutOfRange:
            return kOutOfRange;
        case Result::Blocked:
            return kBlocked;
        // eyeLines drops NotCast lines before asking for a colour, so in practice only NothingHit
        // reaches the grey below.
        case Result::NothingHit:
        case Result::NotCast:
            break;
    }
    return kNothingHit;
}

// The cone's edge in the plane of `forward` and `across`, out to `reach`, with its two sides.
void arc(std::vector<DebugLine>& out, const Vec3& eye, const Vec3& forward, const Vec3& across, float reach,
         float halfAngle) {
    auto at = [&](float degrees) {
        const float a = glm::radians(degrees);
        return eye + (forward * std::cos(a) + across * std::sin(a)) * reach;
    };
    Vec3 previous = at(-halfAngle);
    out.push_back({eye, previous, kCone});
    for (int i = 1; i <= kArcSegments; ++i) {
        // Runs from one side of the cone to the other in equal steps: with a half angle of 40
        // degrees each step is 5, so i = 8 lies straight ahead and i = 16 at +40.
        const Vec3 next = at(-halfAngle + 2 * halfAngle * static_cast<float>(i) / kArcSegments);
        out.push_back({previous, next, kCone});
        previous = next;
    }
    out.push_back({eye, previous, kCone});
}

void eyeLines(std::vector<DebugLine>& out, const EnemySight& eye) {
    const platform::Transform& t = eye.transform();
    // The range is taken as a squared distance, so a seeRange of 100 draws a cone 10 long; the
    // clamp keeps a negative value from turning into NaN.
    const float reach = std::sqrt(std::max(eye.seeRange, 0.0f));
    arc(out, t.position(), t.forward(), t.right(), reach, eye.SeeAngle);
    arc(out, t.position(), t.forward(), t.up(), reach, eye.SeeAngle);
    for (const EnemySight::Line& line : eye.lastLines())
        if (line.result != Result::NotCast) out.push_back({line.from, line.to, colourOf(line.result)});
}

void markerLines(std::vector<DebugLine>& out, const GameObject& marker) {
    const Vec3 p = marker.transform().position();
    out.push_back({p, p + Vec3(0, 3, 0), kMarker});
    out.push_back({p - Vec3(0.5f, 0, 0), p + Vec3(0.5f, 0, 0), kMarker});
    out.push_back({p - Vec3(0, 0, 0.5f), p + Vec3(0, 0, 0.5f), kMarker});
}

void collectEyes(platform::Transform& t, std::vector<const EnemySight*>& eyes) {
    // An inactive object ends the walk for its whole branch, since its children are inactive in
    // the hierarchy too.
    if (!t.gameObject().activeInHierarchy()) return;
    for (const EnemySight* e : t.gameObject().getComponents<EnemySight>()) eyes.push_back(e);
    for (platform::Transform* child : t.children()) collectEyes(*child, eyes);
}

}  // namespace

std::vector<DebugLine> lines(platform::World& world) {
    std::vector<DebugLine> out;
    std::vector<const EnemySight*> eyes;
    for (GameObject* root : world.roots()) collectEyes(root->transform(), eyes);
    for (const EnemySight* eye : eyes) eyeLines(out, *eye);
    // Two stems with two names each make four lookups, and a name with no object in the world is
    // passed over.
    for (std::string_view stem : {hearing::kKrollaMarker, hearing::kGranpaMarker})
        for (const std::string& name : {hearing::current(stem), hearing::replaced(stem)})
            if (GameObject* m = world.find(name)) markerLines(out, *m);
    for (GameObject* m : world.findAllWithTag(hearing::kMarkerTag)) markerLines(out, *m);
    return out;
}

namespace {
// The registration runs as this constant's initialiser, so no function has to call it.
const bool kRegistered =
    platform::app::addDebugView({"sight", "F5", "the enemies' sight cones, lines of sight and hear markers", &lines});
}  // namespace

}  // namespace fivedays::sightview
