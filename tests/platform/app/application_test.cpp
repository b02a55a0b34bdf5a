/*
 * Checks which web addresses may be opened, how a configured link reaches the browser, and when a
 * request to quit is taken up. The link and quit tests each use the Application system of a fresh
 * World, so settings made in one do not carry over to the other.
 */
#include "platform/app/application.hpp"

#include <gtest/gtest.h>

#include "platform/scene/world.hpp"

using platform::app::Application;
using platform::app::WebLink;

// The scheme is matched in lower case only, the host may not be missing (a third slash right after
// the scheme is refused), and a space or line break anywhere refuses the address.
TEST(WebAddresses, only_https_addresses_with_a_host_can_be_opened) {
    struct Case {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://example.org/games?id=4", true},
        {"http://example.org", false},
        {"HTTPS://example.org", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.org/ b", false},
        {"https://a.org/\nx", false},
        {" https://a.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::app::isOpenableAddress(c.address), c.openable) << c.address;
}

TEST(WebAddresses, a_link_opens_its_configured_address_in_the_browser_and_nothing_without_one) {
    platform::World world;
    auto& app = world.system<Application>();
    std::vector<std::string> browser;
    // Takes the place of a real browser and records what it is handed, so a refused link shows up
    // as a missing entry.
    app.setBrowser([&](const std::string& a) { browser.push_back(a); });
    app.configure(WebLink::Video, "https://video.example.org/five-days");
    app.configure(WebLink::MakerSite, "ftp://maker.example.org");
    EXPECT_TRUE(app.openLink(WebLink::Video));
    EXPECT_FALSE(app.openLink(WebLink::MakerSite));
    EXPECT_FALSE(app.openLink(WebLink::MoreGames));  // this build configures none
    EXPECT_EQ(browser, std::vector<std::string>{"https://video.example.org/five-days"});
    EXPECT_EQ(app.opened(), browser);
}

TEST(QuitRequests, count_only_where_the_platform_lets_an_app_close_itself) {
    platform::World world;
    auto& app = world.system<Application>();
    app.setCanQuit(false);
    app.quit();
    EXPECT_FALSE(app.quitRequested());
    app.setCanQuit(true);
    app.quit();
    EXPECT_TRUE(app.quitRequested());
}
