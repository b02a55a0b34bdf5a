/*
 * Checks which advert buttons the options menu offers, depending on the advert service in use and
 * on the build kind. Each test loads the menu scene with a service of its choice, opens the
 * options and looks at what is shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../menu/menu_fixture.hpp"
#include "ads/applovinadsmanager.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/ads/local_test_adverts.hpp"

using namespace fivedays;

namespace {

// A service without a privacy screen that notes when its test screen is asked for.
class DebuggerService : public platform::ads::NoNetworkAdverts {
public:
    // The count lives in the test, because the service itself is handed over to the advert system.
    explicit DebuggerService(int& opened) : opened_(opened) {}
    void showMediationDebugger() override { ++opened_; }

private:
    int& opened_;
};

}  // namespace

class AdvertMenu : public fixtures::MenuScene {
protected:
    using MakeService = std::function<std::unique_ptr<platform::ads::AdvertService>(platform::World&)>;
    void loadWith(const MakeService& make) {
        // Marks the consent question as answered before the menu loads.
        store.setInt(keys::GDPRoption, 1);
        // The service is made inside the callback because LocalTestAdverts needs the world it will
        // run in.
        load([&](platform::World& w) { w.system<platform::ads::Adverts>().setService(make(w)); });
    }
};

TEST_F(AdvertMenu, offers_the_services_privacy_screen_only_where_the_service_has_one) {
    loadWith([](platform::World&) { return std::make_unique<platform::ads::NoNetworkAdverts>(); });
    openOptions();
    EXPECT_FALSE(shown("PartnerPrivacyButton"));
    EXPECT_TRUE(shown("PrivacyButton"));  // the game's own question is always there

    // A second load in the same test swaps the service, so the button's appearance can only come
    // from the new one.
    loadWith([](platform::World& w) { return std::make_unique<platform::ads::LocalTestAdverts>(w); });
    openOptions();
    ASSERT_TRUE(tap("PartnerPrivacyButton"));
    // The overlay covers the options until the service's screen closes.
    EXPECT_TRUE(shown("PrivacyLoading"));
    ASSERT_NE(world->find("TestPrivacyScreen"), nullptr);
    ASSERT_TRUE(tap("TestPrivacyScreenClose"));
    EXPECT_EQ(world->find("TestPrivacyScreen"), nullptr);
    EXPECT_FALSE(shown("PrivacyLoading"));
    EXPECT_TRUE(shown("menuButtons_Optionmenu"));
}

TEST_F(AdvertMenu, offers_the_services_test_screen_in_a_test_build_only) {
    int opened = 0;
    // The test build comes last so that its menu is still open for the tap after the loop.
    for (bool live : {true, false}) {
        loadWith([&](platform::World&) { return std::make_unique<DebuggerService>(opened); });
        component<AppLovinAdsManager>("AppLovinAdsManager").isLiveBuild = live;
        openOptions();
        EXPECT_EQ(shown("TestSuiteButton"), !live) << live;
    }
    ASSERT_TRUE(tap("TestSuiteButton"));
    EXPECT_EQ(opened, 1);
}
