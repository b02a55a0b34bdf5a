/*
 * Registers the Application system, whose constructor fills the links and the advert key from
 * build macros. Links go through configure, which keeps an address only if isOpenableAddress
 * accepts it, so openLink has just emptiness to test before it notes the address and calls the
 * browser.
 */
#include "platform/app/application.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

// Set by the build (CMake cache variables of the same names); empty when not configured.
#ifndef FIVEDAYS_MORE_GAMES_URL
#define FIVEDAYS_MORE_GAMES_URL ""
#endif
#ifndef FIVEDAYS_VIDEO_URL
#define FIVEDAYS_VIDEO_URL ""
#endif
#ifndef FIVEDAYS_MAKER_URL
#define FIVEDAYS_MAKER_URL ""
#endif
#ifndef FIVEDAYS_ADVERT_SDK_KEY
#define FIVEDAYS_ADVERT_SDK_KEY ""
#endif

namespace platform::app {

namespace {
const bool registered = [] {
    registerSystem(FrameOrder::Application, [](World&) { return std::make_unique<Application>(); });
    return true;
}();

constexpr const char* kPlaceholderSdkKey = "no-sdk-key-configured";
}  // namespace

bool isOpenableAddress(const std::string& address) {
    const std::string scheme = "https://";
    if (address.rfind(scheme, 0) != 0 || address.size() == scheme.size()) return false;
    if (address[scheme.size()] == '/') return false;  // no host
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, bytes above 0x7f would be negative and count as control characters
        // without this cast.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

Application::Application() {
    configure(WebLink::MoreGames, FIVEDAYS_MORE_GAMES_URL);
    configure(WebLink::Video, FIVEDAYS_VIDEO_URL);
    configure(WebLink::MakerSite, FIVEDAYS_MAKER_URL);
    const std::string key = FIVEDAYS_ADVERT_SDK_KEY;
    advertSdkKey_ = key.empty() ? kPlaceholderSdkKey : key;
}

void Application::configure(WebLink link, const std::string& address) {
    // A refused address clears the link; the previous one is not kept.
    links_[static_cast<size_t>(link)] = isOpenableAddress(address) ? address : std::string();
}

bool Application::openLink(WebLink link) {
    const std::string& target = address(link);
    if (target.empty()) return false;
    // Noted before the browser is looked at, so a headless call is listed and still returns true.
    opened_.push_back(target);
    if (browser_) browser_(target);
    return true;
}

}  // namespace platform::app
