/*
 * Swaps the marker an enemy walks to for a new copy. The name protocol is a sequence that keeps
 * the old marker under another name until its wait is over; the tag protocol is done when the call
 * returns.
 */
#include "enemies/hearmarkers.hpp"

#include "platform/scene/world.hpp"

namespace fivedays::hearing {

using platform::GameObject;
using platform::Transform;

std::string current(std::string_view stem) {
    return std::string(stem) + "(Clone)";
}

std::string replaced(std::string_view stem) {
    return std::string(stem) + "(Clone)Old";
}

platform::Sequence placeByName(platform::Component& host, const GameObject& marker, std::string_view stem,
                               const Transform& at, bool notWhileReplacing, std::function<void()> afterCopy) {
    const std::string now = current(stem), old = replaced(stem);
    if (GameObject* previous = host.find(now)) {
        // Renamed before the copy is made, so a lookup of the current name cannot find the
        // outgoing marker.
        previous->setName(old);
        host.instantiate(marker, at.position(), at.rotation());
        if (afterCopy) afterCopy();
        co_await platform::wait(kReplaceWait);
        // Looked up again because the marker may have been destroyed during the wait.
        if (GameObject* stale = host.find(old)) host.destroy(*stale);
        co_return;
    }
    GameObject* stale = host.find(old);
    if (stale) host.destroy(*stale);
    // stale only serves as a yes or no here.
    if (stale && notWhileReplacing) co_return;
    host.instantiate(marker, at.position(), at.rotation());
    if (afterCopy) afterCopy();
}

bool placeByTag(platform::Component& host, const GameObject& marker, const Transform& at) {
    const auto markers = host.findAllWithTag(kMarkerTag);
    for (GameObject* m : markers) host.destroy(*m);
    host.instantiate(marker, at.position(), at.rotation());
    return !markers.empty();
}

}  // namespace fivedays::hearing
