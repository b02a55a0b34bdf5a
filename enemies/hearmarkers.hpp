#pragma once
// How noise reaches the old enemies. A noise raises the hearing flags on an enemy's brain and
// leaves a hear marker, a copy of a marker template, where it was made. The enemy's hearing step
// looks the newest marker up by name and walks to it.
//
// Markers of the name kind ("TempNavObjects(Clone)" for the old woman, "TempNavObjectsGranpa(Clone)"
// for the old man) are replaced by renaming the current one "...(Clone)Old" and destroying that
// half a second later. Markers of the tag kind ("KrollaGranpaHearObj(Clone)", tagged "noiseobject",
// heard by both) are replaced by destroying every "noiseobject" first.
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/component.hpp"

namespace fivedays::hearing {

inline constexpr std::string_view kKrollaMarker = "TempNavObjects";
inline constexpr std::string_view kGranpaMarker = "TempNavObjectsGranpa";
inline constexpr std::string_view kSharedMarker = "KrollaGranpaHearObj";
inline constexpr std::string_view kMarkerTag = "noiseobject";
inline constexpr std::string_view kKrollaName = "KrollaParent";
inline constexpr std::string_view kGranpaName = "GranpaParent";
inline constexpr float kReplaceWait = 0.5f;

// The name a marker made from the template `stem` bears, and the one it bears while replaced.
std::string current(std::string_view stem);
std::string replaced(std::string_view stem);

// Both names of each marker template, made once: the hearing step looks them up every frame.
struct MarkerNames {
    explicit MarkerNames(std::string_view stem) : current(hearing::current(stem)), replaced(hearing::replaced(stem)) {}
    std::string current, replaced;
};
inline const MarkerNames kKrollaMarkerNames{kKrollaMarker};
inline const MarkerNames kGranpaMarkerNames{kGranpaMarker};
inline const MarkerNames kSharedMarkerNames{kSharedMarker};

// The hearing flags; a noise writes all of them or all but one.
enum Flag : unsigned {
    HearObject = 1u << 0,        // krollaHearObject = true: walk to the newest marker
    StartTimerSearch = 1u << 1,  // = false: a search in progress is cancelled
    Searching = 1u << 2,         // KrollaSearching = false
    ResetSafeTimer = 1u << 3,    // = false: the idle watchdog restarts on the first hearing step
    TimerSearch = 1u << 4,       // = 0
    AllFlags = (1u << 5) - 1,
};

template <class Brain>
void raise(Brain& brain, unsigned flags) {
    if (flags & HearObject) brain.krollaHearObject = true;
    if (flags & StartTimerSearch) brain.startTimerSearch = false;
    if (flags & Searching) brain.KrollaSearching = false;
    if (flags & ResetSafeTimer) brain.resetSafeTimer = false;
    if (flags & TimerSearch) brain.timerSearch = 0;
}

// The name protocol: replaces the current marker of `stem` by a copy of `marker` at `at`. When only
// a replaced marker is left, the copy is still made unless `notWhileReplacing`; that marker is
// destroyed either way. `afterCopy` runs right after a copy is made; the sequence ends after the
// replaced marker is gone.
platform::Sequence placeByName(platform::Component& host, const platform::GameObject& marker, std::string_view stem,
                               const platform::Transform& at, bool notWhileReplacing,
                               std::function<void()> afterCopy = {});

// The tag protocol: destroys every marker tagged "noiseobject" and places a copy of `marker`.
// Returns whether there were markers to destroy.
bool placeByTag(platform::Component& host, const platform::GameObject& marker, const platform::Transform& at);

}  // namespace fivedays::hearing
