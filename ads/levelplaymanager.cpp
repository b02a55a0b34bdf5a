/*
 * Keeps one manager for the run and copies the stored consent answer into _savedConsentChoice. The
 * kept copy loads the answer and hides the test button in start; a rejected copy does neither.
 */
#include "ads/levelplaymanager.hpp"

#include "ads/oneperrun.hpp"
#include "platform/scene/describe.hpp"
#include "settings/keys.hpp"

namespace fivedays {

void LevelPlayManager::awake() {
    kept_ = keepForTheRun(*this);
}

void LevelPlayManager::start() {
    if (!kept_) return;
    LoadSavedConsent();
    if (testSuiteButton) testSuiteButton->setActive(false);
}

void LevelPlayManager::LoadSavedConsent() {
    // An unanswered question leaves the optional as it was, which keeps "not asked" apart from
    // "refused". Once answered, 1 gives true and any other value gives false.
    if (settings().getInt(keys::GDPRoption) == 1) _savedConsentChoice = settings().getInt(keys::GDPRconsentValue) == 1;
}

void LevelPlayManager::LaunchTestSuite() {
    // Without a started service there is nothing to show; the request is only remembered.
    if (!isLiveBuild && !isSdkInitialized) testSuiteRequested = true;
}

FIVEDAYS_DESCRIBE(LevelPlayManager, platform::Behaviour) {
    d.field("appKey", &LevelPlayManager::appKey)
        .field("isLiveBuild", &LevelPlayManager::isLiveBuild)
        .field("testSuiteButton", &LevelPlayManager::testSuiteButton, platform::optional)
        .method("LoadSavedConsent", &LevelPlayManager::LoadSavedConsent)
        .method("LaunchTestSuite", &LevelPlayManager::LaunchTestSuite);
}

}  // namespace fivedays
