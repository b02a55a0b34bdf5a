/*
 * Puts the local test service into the running game scene and checks that its placeholder advert
 * holds up the opening of days three and five. The fixture loads the scene, installs the service,
 * has FetchAds load an advert from it and runs on to 3.5 s. The tests then open a day by hand and
 * look for the placeholder by its object name, first for how it closes and then for how it blocks
 * taps.
 */
#include <gtest/gtest.h>

#include "../daycycle/scene_fixture.hpp"
#include "ads/fetchads.hpp"
#include "platform/ads/local_test_adverts.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_system.hpp"
#include "settings/keys.hpp"

using namespace fivedays;

class TestAdvertService : public fixtures::GameScene {
protected:
    // The world's advert system owns the service; this pointer is a view of it that stays good as
    // long as the service is not replaced.
    platform::ads::LocalTestAdverts* service = nullptr;
    // The order matters: the intro setting has to be stored before the scene loads, the service
    // needs the loaded world, and LoadAd has to come after the swap so that the request goes to
    // the new service.
    void SetUp() override {
        store.setInt(keys::introOnOff, 1);
        load();
        auto local = std::make_unique<platform::ads::LocalTestAdverts>(*world);
        service = local.get();
        world->system<platform::ads::Adverts>().setService(std::move(local));
        component<FetchAds>("GameController").LoadAd();
        runUntil(3.5);
    }
    bool placeholderUp() const { return world->find("TestAdvert") != nullptr; }
};

TEST_F(TestAdvertService, covers_the_day_three_opening_until_a_tap_closes_it_and_the_day_goes_on) {
    auto& ads = component<FetchAds>("GameController");
    // The opening counts the day up by one, so 2 here opens day 3.
    day().DayCounter = 2;
    day().startSequence(day().newDay());
    // Just past the one second that the advert turn waits before it shows anything.
    runFor(1.05f);
    ASSERT_TRUE(placeholderUp());
    EXPECT_TRUE(active("DayCanvas/AdBlackScreen"));
    runFor(4);
    EXPECT_TRUE(placeholderUp());  // it waits for the player
    EXPECT_FALSE(active("DayProps/bloodOnGround"));

    ASSERT_TRUE(world->system<platform::ui::UiSystem>().clickByName("TestAdvertClose"));
    runFor(0.1f);
    EXPECT_FALSE(placeholderUp());
    EXPECT_FALSE(active("DayCanvas/AdBlackScreen"));
    // The flag is up while an advert turn runs; down again, it leaves the component ready for the
    // next one.
    EXPECT_FALSE(ads.playerStillInGame);
    runFor(2.2f);
    EXPECT_TRUE(active("DayProps/bloodOnGround"));
    EXPECT_GT(component<platform::ui::Graphic>("DayCanvas/Day3Text").color.a, 0);
    // The next advert is loaded for day 5.
    EXPECT_TRUE(service->isInterstitialReady(ads.interstitialAdUnitId));
}

TEST_F(TestAdvertService, takes_every_tap_while_it_is_up) {
    day().DayCounter = 4;
    day().startSequence(day().newDay());
    runFor(1.05f);
    ASSERT_TRUE(placeholderUp());
    auto& ui = world->system<platform::ui::UiSystem>();
    // Half the screen size is the middle of the screen, where the cover has to be hit before
    // anything of the game beneath it.
    auto hit = ui.raycast(ui.screenSize() * 0.5f);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "TestAdvertCover");
}
