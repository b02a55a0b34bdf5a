/*
 * Runs the cycle of loading, showing and reloading an interstitial, and resumes the game
 * afterwards. Service events arrive in onInterstitial, which retries failed loads and ends the
 * break when the advert closes or cannot be displayed. Every way out of ShowAd leads to
 * CheckIfTheEnd, where playerStillInGame and playerWin, set from outside this class, choose
 * between the next day and the menu.
 */
#include "ads/fetchads.hpp"

#include <algorithm>

#include "daycycle/startnewday.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

using platform::ads::InterstitialEvent;

platform::ads::Adverts& FetchAds::adverts() const {
    return world().system<platform::ads::Adverts>();
}

void FetchAds::start() {
    time().timeScale = 1;
    world().system<platform::audio::AudioSystem>().setMasterVolume(1);
    blackScreen->setActive(false);
    // Subscribing comes before the first LoadAd so that its result is not missed.
    adverts().subscribe(*this, [this](InterstitialEvent e) { onInterstitial(e); });
    LoadAd();
}

void FetchAds::LoadAd() {
    adverts().service().loadInterstitial(interstitialAdUnitId);
}

void FetchAds::ShowAd() {
    // With no advert ready the game goes on at once, and the black screen is never raised.
    if (!adverts().service().isInterstitialReady(interstitialAdUnitId)) {
        CheckIfTheEnd();
        return;
    }
    blackScreen->setActive(true);
    adverts().service().showInterstitial(interstitialAdUnitId);
}

void FetchAds::onInterstitial(InterstitialEvent event) {
    switch (event) {
        case InterstitialEvent::Loaded:
            // A success resets the back-off, so the next failure waits 2 seconds again.
            retryAttempt = 0;
            break;
        case InterstitialEvent::LoadFailed: {
            ++retryAttempt;
            // The first failure gives 1 << 1, or 2 seconds, and the third gives 8. From the sixth
            // on, the exponent stays at 6 and the wait at 64, which also keeps the shift within
            // range.
            float delay = static_cast<float>(1 << std::min(kMaxRetryExponent, retryAttempt));
            invoke([this] { LoadAd(); }, delay);
            break;
        }
        case InterstitialEvent::DisplayFailed:
        case InterstitialEvent::Hidden:
            blackScreen->setActive(false);
            CheckIfTheEnd();
            break;
        case InterstitialEvent::Clicked:
            break;
    }
}

// playerStillInGame is tested first, so it wins if both flags are set. It is cleared once the new
// day is started, so a second call does not start another day. If neither flag is set, nothing
// happens.
void FetchAds::CheckIfTheEnd() {
    if (playerStillInGame) {
        startSequence(gameController->require<StartNewDay>().newDayAfterADS());
        blackScreen->setActive(false);
        playerStillInGame = false;
        // The last advert may have been used up, so the next one is requested now, well before it
        // is needed.
        LoadAd();
    } else if (playerWin) {
        ToMainMenu();
    }
}

void FetchAds::ToMainMenu() {
    world().loadScene(keys::MenuScene);
}

FIVEDAYS_DESCRIBE(FetchAds, platform::Behaviour) {
    d.field("interstitialAdUnitId", &FetchAds::interstitialAdUnitId)
        .field("blackScreen", &FetchAds::blackScreen)
        .field("gameController", &FetchAds::gameController)
        .field("playerStillInGame", &FetchAds::playerStillInGame)
        .field("playerWin", &FetchAds::playerWin)
        .field("retryAttempt", &FetchAds::retryAttempt)
        .method("ShowAd", &FetchAds::ShowAd)
        .method("ToMainMenu", &FetchAds::ToMainMenu)
        .method("LoadAd", &FetchAds::LoadAd)
        .method("CheckIfTheEnd", &FetchAds::CheckIfTheEnd);
}

}  // namespace fivedays
