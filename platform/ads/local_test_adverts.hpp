#pragma once
// A local advert service for trying the advert turns without a network: an advert is ready once
// it has loaded, and showing it covers the screen with a placeholder until the player taps its
// close button ("TestAdvertClose"), which reports the advert hidden. Its privacy screen is a
// placeholder of the same kind ("TestPrivacyScreen").
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/adverts.hpp"
#include "platform/core/handle.hpp"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace platform::ads {

class LocalTestAdverts : public AdvertService {
public:
    explicit LocalTestAdverts(World& world) : world_(world) {}
    // A placeholder still up when the service is replaced goes with it (its button calls into it).
    ~LocalTestAdverts() override;

    void setSdkKey(const std::string&) override {}
    void initialize(std::function<void()> onInitialized) override { onInitialized(); }
    void loadInterstitial(const std::string&) override;
    bool isInterstitialReady(const std::string&) const override { return loaded_ && !showing(); }
    void showInterstitial(const std::string&) override;
    void setHasUserConsent(bool consent) override { consent_ = consent; }
    bool hasConsentScreen() const override { return true; }
    void showConsentScreen(std::function<void()> done) override;

    bool showing() const { return overlay_.get() != nullptr; }
    // The consent the game passed on, if it did.
    std::optional<bool> consent() const { return consent_; }

private:
    GameObject& buildOverlay(const std::string& name, const std::string& text, std::function<void()> onClose);
    void close();

    World& world_;
    Handle<GameObject> overlay_;
    Handle<GameObject> privacyScreen_;
    bool loaded_ = false;
    std::optional<bool> consent_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the close button's check on this service
};

}  // namespace platform::ads
