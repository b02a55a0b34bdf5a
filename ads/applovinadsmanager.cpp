/*
 * Brings the stored consent answer and the build's key to the advert service, then starts that
 * service. Initialization is reached from start when an answer is already stored, or from
 * consentAnswered when the player answers later; started_ and initializing_ decide which of the
 * two acts, so that one manager does not initialize twice. Menu screens reach the manager through
 * Instance and route their buttons to it. Callbacks hold handles rather than bare pointers,
 * because an object may be gone by the time they run.
 */
#include "ads/applovinadsmanager.hpp"

#include "ads/oneperrun.hpp"
#include "platform/ads/adverts.hpp"
#include "platform/app/application.hpp"
#include "platform/scene/describe.hpp"
#include "settings/keys.hpp"

namespace fivedays {

namespace {
platform::ads::AdvertService& service(platform::World& world) {
    return world.system<platform::ads::Adverts>().service();
}

bool consentAnsweredIn(const platform::Settings& store) {
    return store.getInt(keys::GDPRoption) == 1;
}
}  // namespace

// Looks only at components on root objects and skips a manager whose kept_ is still false. A
// duplicate that has just been turned away is therefore not returned, and neither is a manager
// whose awake has not run yet.
AppLovinAdsManager* AppLovinAdsManager::Instance(platform::World& world) {
    for (platform::GameObject* root : world.roots())
        if (auto* manager = root->getComponent<AppLovinAdsManager>(); manager && manager->kept_) return manager;
    return nullptr;
}

void AppLovinAdsManager::awake() {
    kept_ = keepForTheRun(*this);
}

void AppLovinAdsManager::start() {
    // The flags belong to one object, so a rejected copy would not know that the kept manager has
    // already set up the service.
    if (!kept_) return;
    started_ = true;
    if (testSuiteButton) testSuiteButton->setActive(false);
    // With no stored answer the service stays untouched until consentAnswered is called.
    if (consentAnsweredIn(settings())) initializeService();
}

void AppLovinAdsManager::consentAnswered() {
    if (!started_) return;  // start reads the answer
    // initializing_ is not cleared when initialization completes, so it means that initialize has
    // been called. From then on a changed answer is only passed on: a stored 0 sends false, and
    // the service is not set up again.
    if (initializing_) {
        service(world()).setHasUserConsent(settings().getInt(keys::GDPRconsentValue) == 1);
        return;
    }
    initializeService();
}

void AppLovinAdsManager::initializeService() {
    auto& ads = service(world());
    // Any stored value other than 1 counts as a refusal. Consent and key are both set before
    // initialize, so the service starts with them in place.
    ads.setHasUserConsent(settings().getInt(keys::GDPRconsentValue) == 1);
    // The key is configuration of the build; it is handed to the service and nowhere else.
    ads.setSdkKey(world().system<platform::app::Application>().advertSdkKey());
    // Set before the call, so an answer given while the service is still starting takes the short
    // path in consentAnswered.
    initializing_ = true;
    platform::Handle<AppLovinAdsManager> self(this);
    ads.initialize([self] {
        AppLovinAdsManager* manager = self.get();
        if (!manager) return;
        manager->initialized_ = true;
        // start hid this button; it returns only once the service has reported back, and only in a
        // test build.
        if (!manager->isLiveBuild && manager->testSuiteButton) manager->testSuiteButton->setActive(true);
    });
}

void AppLovinAdsManager::ShowGDPRSettings() {
    if (loadingOverlay) loadingOverlay->setActive(true);
    platform::Handle<AppLovinAdsManager> self(this);
    // The overlay covers the wait and is looked up again when the callback runs, since the screen
    // that owned it may have closed meanwhile.
    service(world()).showConsentScreen([self] {
        if (AppLovinAdsManager* manager = self.get(); manager && manager->loadingOverlay)
            manager->loadingOverlay->setActive(false);
    });
}

void AppLovinAdsManager::LaunchTestSuite() {
    if (!isLiveBuild) service(world()).showMediationDebugger();
}

// Needs the manager's awake to have run first, as Instance finds kept managers only. Without one,
// the buttons keep the state the scene gave them.
void AdMenuController::start() {
    AppLovinAdsManager* manager = AppLovinAdsManager::Instance(world());
    if (!manager) return;
    // The manager outlives each menu screen, so every new screen hands over its own overlay.
    manager->SetLoadingOverlay(localLoadingOverlay);
    platform::Handle<AppLovinAdsManager> target(manager);
    if (privacyButton) {
        privacyButton->onClick.setListener(*this, [target] {
            if (target) target->ShowGDPRSettings();
        });
        // A service without a privacy screen of its own would leave the button doing nothing.
        privacyButton->gameObject().setActive(service(world()).hasConsentScreen());
    }
    if (testSuiteButton) {
        testSuiteButton->onClick.setListener(*this, [target] {
            if (target) target->LaunchTestSuite();
        });
        testSuiteButton->gameObject().setActive(!manager->isLiveBuild);
    }
}

FIVEDAYS_DESCRIBE(AppLovinAdsManager, platform::Behaviour) {
    d.field("isLiveBuild", &AppLovinAdsManager::isLiveBuild)
        .field("testSuiteButton", &AppLovinAdsManager::testSuiteButton, platform::optional)
        .method("ShowGDPRSettings", &AppLovinAdsManager::ShowGDPRSettings)
        .method("LaunchTestSuite", &AppLovinAdsManager::LaunchTestSuite);
}

FIVEDAYS_DESCRIBE(AdMenuController, platform::Behaviour) {
    d.field("privacyButton", &AdMenuController::privacyButton, platform::optional)
        .field("testSuiteButton", &AdMenuController::testSuiteButton, platform::optional)
        .field("localLoadingOverlay", &AdMenuController::localLoadingOverlay, platform::optional);
}

}  // namespace fivedays
