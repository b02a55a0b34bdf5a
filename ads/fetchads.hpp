#pragma once
#include <string>

#include "platform/ads/adverts.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// The interstitial advert of the game scene: one advert is kept loaded ahead; it is shown before
// days 3 and 5 and after an escape, and the game carries on when it closes, fails or is not ready.
class FetchAds : public platform::Behaviour {
public:
    static constexpr int kMaxRetryExponent = 6;  // load retries back off 2, 4, ... 64 s

    std::string interstitialAdUnitId;                       // configuration value of the build
    platform::Handle<platform::GameObject> blackScreen;     // covers the game while an advert is up
    platform::Handle<platform::GameObject> gameController;  // carries StartNewDay
    bool playerStillInGame = false;                         // the advert stands between two days
    bool playerWin = false;                                 // the advert follows an escape
    int retryAttempt = 0;

    void start() override;
    void ShowAd();
    void ToMainMenu();
    void LoadAd();
    void CheckIfTheEnd();

private:
    platform::ads::Adverts& adverts() const;
    void onInterstitial(platform::ads::InterstitialEvent event);
};

}  // namespace fivedays
