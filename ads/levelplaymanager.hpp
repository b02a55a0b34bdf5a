#pragma once
// The second advert service's manager: kept for the run, it reads the stored consent answer but
// never starts that service, so it asks the player's device for nothing.
#include <optional>
#include <string>

#include "platform/scene/component.hpp"

namespace fivedays {

class LevelPlayManager : public platform::Behaviour {
public:
    std::string appKey;  // the second service's application key; not used, as it never starts
    bool isLiveBuild = true;
    platform::Handle<platform::GameObject> testSuiteButton;
    bool isSdkInitialized = false;  // never set: the service is never started
    bool testSuiteRequested = false;
    std::optional<bool> _savedConsentChoice;  // absent until the question has been answered

    void awake() override;
    void start() override;
    void LoadSavedConsent();
    void LaunchTestSuite();

private:
    bool kept_ = false;
};

}  // namespace fivedays
