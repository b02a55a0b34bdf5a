#pragma once
// What a running program can do outside its world: open one of the game's configured web pages
// in the device's browser, and quit. Web addresses are configuration of the build, never scene
// data: the game names a link, not an address, so nothing a player can edit decides what opens.
// Headless, nothing is opened (the request is only noted).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/system.hpp"

namespace platform::app {

enum class WebLink { MoreGames, Video, MakerSite };

// True for an address the program may open: "https://" followed by a host, no spaces or control
// characters.
bool isOpenableAddress(const std::string& address);

class Application : public System {
public:
    Application();

    // The configured address of a link; empty when the build gives none (or gave one that is not
    // an https address).
    const std::string& address(WebLink link) const { return links_[static_cast<size_t>(link)]; }
    void configure(WebLink link, const std::string& address);
    // Opens the link's address in the browser; false when it has none.
    bool openLink(WebLink link);
    // The addresses opened so far, in order (what a headless run would have shown).
    const std::vector<std::string>& opened() const { return opened_; }
    // The front end's browser call; unset (headless) nothing is opened.
    void setBrowser(std::function<void(const std::string&)> browser) { browser_ = std::move(browser); }

    // Some platforms forbid an app to close itself; there the game hides its quit button.
    bool canQuit() const { return canQuit_; }
    void setCanQuit(bool allowed) { canQuit_ = allowed; }
    void quit() { quitRequested_ = canQuit_; }
    bool quitRequested() const { return quitRequested_; }

    // The advertising service's SDK key; a placeholder that no service accepts unless the build
    // configures one. Never logged or shown.
    const std::string& advertSdkKey() const { return advertSdkKey_; }
    void setAdvertSdkKey(std::string key) { advertSdkKey_ = std::move(key); }

private:
    std::array<std::string, 3> links_;
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> browser_;
    std::string advertSdkKey_;
    bool canQuit_ = true;
    bool quitRequested_ = false;
};

}  // namespace platform::app
