#include <gtest/gtest.h>

#include <vector>

#include "ads/fetchads.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/audio/audio_system.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"

using namespace fivedays;
using platform::ads::InterstitialEvent;

namespace {

// A service with no network that notes when the game asks it for an advert.
class CountingNoNetwork : public platform::ads::NoNetworkAdverts {
public:
    explicit CountingNoNetwork(platform::World& w) : world(w) {}
    void loadInterstitial(const std::string& unit) override {
        // The time is taken before the base class deals with the request, so the gaps between
        // entries run from one request to the next.
        loads.push_back(world.time().time());
        NoNetworkAdverts::loadInterstitial(unit);
    }
    platform::World& world;
    std::vector<double> loads;
};

// A service whose advert is always ready and stays up until the test closes it.
class ReadyAdvert : public platform::ads::AdvertService {
public:
    void setSdkKey(const std::string&) override {}
    // The callback is dropped, so nothing that waits for the end of the set-up runs with this
    // service.
    void initialize(std::function<void()>) override {}
    // The advert is reported as loaded inside the call itself; no frame has to pass.
    void loadInterstitial(const std::string&) override { report(InterstitialEvent::Loaded); }
    bool isInterstitialReady(const std::string&) const override { return true; }
    // Showing just counts. The Hidden event is left to close(), so the game stays in its advert
    // turn for as long as the test likes.
    void showInterstitial(const std::string&) override { ++shown; }
    void close() { report(InterstitialEvent::Hidden); }
    int shown = 0;
};

}  // namespace

class AdvertTurn : public fixtures::GameScene {
protected:
    void SetUp() override {
        store.setInt(keys::introOnOff, 1);
        load();
        runUntil(3.5);  // day 1 is well into its opening
    }
    FetchAds& ads() const { return component<FetchAds>("GameController"); }
    platform::ads::Adverts& adverts() const { return world->system<platform::ads::Adverts>(); }
    // Opens day `n` the way the end of the previous day does.
    void openDay(int n) {
        // The new day is counted up from here: for n = 3 the counter is set to 2 and the opening
        // makes it 3.
        day().DayCounter = static_cast<float>(n - 1);
        day().startSequence(day().newDay());
    }
};

TEST_F(AdvertTurn, days_three_and_five_go_on_at_once_when_no_advert_is_ready) {
    // Both days run in the same scene without a reload, so day 5 also shows that the turn on day 3
    // left the component fit for another.
    for (int n : {3, 5}) {
        openDay(n);
        EXPECT_TRUE(ads().playerStillInGame) << "day " << n;
        runFor(1.05f);
        // The advert component resumed the day opening itself and is ready for the next one.
        EXPECT_FALSE(ads().playerStillInGame) << "day " << n;
        EXPECT_FALSE(active("DayCanvas/AdBlackScreen"));
        runFor(2.2f);
        EXPECT_TRUE(active("DaySounds/NewDaySound")) << "day " << n;
        EXPECT_GT(component<platform::ui::Graphic>("DayCanvas/Day" + std::to_string(n) + "Text").color.a, 0);
    }
    EXPECT_TRUE(active("DayProps/bloodOnGround"));
}

TEST_F(AdvertTurn, other_days_never_show_an_advert_even_when_one_is_ready) {
    auto ready = std::make_unique<ReadyAdvert>();
    // Taken before the move: the service stays at the same address when its ownership passes on,
    // so the reference still reaches it.
    auto& service = *ready;
    adverts().setService(std::move(ready));
    for (int n : {2, 4}) {
        openDay(n);
        EXPECT_FALSE(ads().playerStillInGame);
        runFor(1.05f);
        EXPECT_FALSE(active("DayCanvas/AdBlackScreen"));
    }
    EXPECT_EQ(service.shown, 0);
}

// Day 2 is opened and the counter is changed to 3 after 0.5 s. At 1.1 s the wait is over and an
// advert has been shown; had the day been read at the start, day 2 would have given none.
TEST_F(AdvertTurn, the_advert_turn_reads_the_day_after_the_one_second_wait) {
    auto ready = std::make_unique<ReadyAdvert>();
    auto& service = *ready;
    adverts().setService(std::move(ready));
    openDay(2);
    runFor(0.5f);
    day().DayCounter = 3;
    runFor(0.6f);
    EXPECT_EQ(service.shown, 1);
}

class AdvertLoading : public fixtures::GameScene {};

TEST_F(AdvertLoading, the_game_scene_starts_at_full_speed_and_volume_with_no_advert_cover) {
    load();
    // Speed and volume are spoiled after the load but before the first frame, so the values of 1
    // below must come from the start of the scene.
    world->time().timeScale = 0.4f;
    world->system<platform::audio::AudioSystem>().setMasterVolume(0.2f);
    world->frame(kFrame);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(world->system<platform::audio::AudioSystem>().masterVolume(), 1);
    EXPECT_FALSE(active("DayCanvas/AdBlackScreen"));
}

TEST_F(AdvertLoading, failed_loads_are_retried_with_a_doubling_delay_up_to_a_minute) {
    load();
    auto counting = std::make_unique<CountingNoNetwork>(*world);
    auto& service = *counting;
    world->system<platform::ads::Adverts>().setService(std::move(counting));
    // This makes 400 s of game time. The eight expected gaps add up to 254 s, so they fit in with
    // room to spare.
    for (int i = 0; i < 4000; ++i) world->frame(0.1f);
    // The first load comes when the game scene starts; each failure is reported on the next frame
    // (0.1 s here), then the retry waits 2, 4, ... 64, 64 s.
    ASSERT_FALSE(service.loads.empty());
    EXPECT_LE(service.loads[0], 0.1 + 1e-6);
    std::vector<double> gaps;
    for (size_t i = 1; i < service.loads.size(); ++i) gaps.push_back(service.loads[i] - service.loads[i - 1]);
    std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    // More retries than the eight listed may fit in, so a longer list is fine; a shorter one has
    // to stop the test before the loop reads past its end.
    ASSERT_GE(gaps.size(), expected.size());
    // A gap is the wait plus the frame in which the failure is reported, about 2.1 s for the
    // first, which the tolerance of 0.15 s allows for.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.15) << i;
}

TEST_F(AdvertTurn, a_ready_advert_holds_the_day_behind_a_black_screen_until_it_is_closed) {
    auto ready = std::make_unique<ReadyAdvert>();
    auto& service = *ready;
    adverts().setService(std::move(ready));
    openDay(3);
    runFor(1.05f);
    EXPECT_EQ(service.shown, 1);
    EXPECT_TRUE(active("DayCanvas/AdBlackScreen"));
    EXPECT_TRUE(ads().playerStillInGame);
    EXPECT_FALSE(active("DayProps/bloodOnGround"));  // the day has not gone on

    // Well beyond the length of the opening without an advert, so the day is held by the open
    // advert and not by its own waits.
    runFor(5);
    EXPECT_FALSE(active("DayProps/bloodOnGround"));
    service.close();
    runFor(0.05f);
    EXPECT_FALSE(active("DayCanvas/AdBlackScreen"));
    EXPECT_FALSE(ads().playerStillInGame);
    EXPECT_TRUE(active("DayProps/bloodOnGround"));
}

TEST_F(AdvertTurn, an_escape_with_no_advert_ready_goes_straight_to_the_menu) {
    // The win has to be marked before ShowAd; it is what makes the turn end in the menu instead of
    // going on with a day.
    ads().playerWin = true;
    ads().ShowAd();
    runFor(0.05f);
    EXPECT_EQ(world->sceneName(), "Menu");
}
