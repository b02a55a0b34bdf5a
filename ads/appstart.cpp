/*
 * Puts time and sound back to normal at the start of a run through the shared restoreNormalPlay.
 * StartTheApp does so once, in its own start, and leaves paused audio as it is; PlayVideoAds does
 * so from a scene listener and resumes paused audio too.
 */
#include "ads/appstart.hpp"

#include "menu/normalplay.hpp"
#include "platform/scene/describe.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void StartTheApp::start() {
    restoreNormalPlay(world(), PausedAudio::Left);
}

void StartTheApp::ToMainMenu() {
    world().loadScene(keys::MenuScene);
}

void PlayVideoAds::awake() {
    // Registered in awake and filtered by build index, so loading scene 1, for example, passes
    // through without touching time or sound.
    world().addSceneLoadedListener(*this, [this](const std::string&, int buildIndex) {
        if (buildIndex == kFirstScene) restoreNormalPlay(world(), PausedAudio::Resumed);
    });
}

FIVEDAYS_DESCRIBE(StartTheApp, platform::Behaviour) {
    d.field("appKey", &StartTheApp::appKey)
        .field("interstitialAdUnitId", &StartTheApp::interstitialAdUnitId)
        .field("blackScreen", &StartTheApp::blackScreen, platform::optional)
        .field("gameController", &StartTheApp::gameController, platform::optional)
        .field("playerStillInGame", &StartTheApp::playerStillInGame)
        .field("playerWin", &StartTheApp::playerWin)
        .method("ToMainMenu", &StartTheApp::ToMainMenu);
}

FIVEDAYS_DESCRIBE(PlayVideoAds, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(MyAppStart, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(NoMoreAds, platform::Behaviour) {}
FIVEDAYS_DESCRIBE(EventsScript, platform::Behaviour) {}

}  // namespace fivedays
