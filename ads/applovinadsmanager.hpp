#pragma once
// The advert manager: one per run, made by the menu scene and kept through every scene change.
// It sets up the advert service once the player has answered the consent question, passing the
// answer on first, and passes on a changed answer at once.
#include <string>

#include "platform/scene/component.hpp"
#include "platform/ui/button.hpp"

namespace fivedays {

class AppLovinAdsManager : public platform::Behaviour {
public:
    bool isLiveBuild = true;  // a release build: the mediation test screen is never offered
    platform::Handle<platform::GameObject> testSuiteButton;
    platform::Handle<platform::GameObject> loadingOverlay;  // given by the current screen

    // The live manager of this world's run, if any.
    static AppLovinAdsManager* Instance(platform::World& world);

    void awake() override;
    void start() override;
    // The consent question was answered (again): the service hears the answer before anything else.
    void consentAnswered();
    void SetLoadingOverlay(const platform::Handle<platform::GameObject>& overlay) { loadingOverlay = overlay; }
    void ShowGDPRSettings();
    void LaunchTestSuite();
    bool initializing() const { return initializing_; }
    bool initialized() const { return initialized_; }

private:
    void initializeService();

    bool kept_ = false;
    bool started_ = false;
    bool initializing_ = false;
    bool initialized_ = false;
};

// The privacy and test buttons of a menu screen, wired to the run's advert manager. The privacy
// button is shown only when the advert service has a privacy screen to open; the test button only
// in a test build.
class AdMenuController : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Button> privacyButton;
    platform::Handle<platform::ui::Button> testSuiteButton;
    platform::Handle<platform::GameObject> localLoadingOverlay;

    void start() override;
};

}  // namespace fivedays
