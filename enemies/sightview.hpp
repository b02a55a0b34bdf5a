#pragma once
// The sight view (F5 in the window, --sight-view): each eye's view cone out to its range and its
// three lines of sight coloured by what they found, and every live hear marker. For tuning the
// level's sight lines and noise places; players never see it.
#include <vector>

#include "platform/render/render_world.hpp"

namespace fivedays::sightview {

inline constexpr platform::Color kSeen{1, 0.1f, 0.1f, 1};
inline constexpr platform::Color kOutsideCone{1, 0.6f, 0.1f, 1};
inline constexpr platform::Color kOutOfRange{0.6f, 0.6f, 0.6f, 1};
inline constexpr platform::Color kBlocked{0.2f, 0.4f, 1, 1};
inline constexpr platform::Color kNothingHit{0.3f, 0.3f, 0.3f, 1};
inline constexpr platform::Color kCone{1, 1, 0.4f, 0.8f};
inline constexpr platform::Color kMarker{0.2f, 1, 0.4f, 1};

std::vector<platform::render::DebugLine> lines(platform::World& world);

}  // namespace fivedays::sightview
