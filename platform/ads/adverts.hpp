#pragma once
// Interstitial adverts: the calls the game makes on an advertising service and the events it
// handles. The game never talks to a service directly; it asks the world's `Adverts` facility,
// whose provider is the no-network one unless a build or a test installs another. Keys and advert
// unit identifiers are configuration values that the callers pass in; none is built in here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/scene/system.hpp"

namespace platform {
class Component;
}

namespace platform::ads {

enum class InterstitialEvent { Loaded, LoadFailed, DisplayFailed, Hidden, Clicked };

// A provider of the service. It reports what happens through `report`, which the facility queues
// and hands to the subscribers on the next frame (a service's callbacks never arrive inside the
// call that caused them).
class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual void setSdkKey(const std::string& key) = 0;
    // `onInitialized` is called once the service is ready for requests (perhaps never).
    virtual void initialize(std::function<void()> onInitialized) = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady(const std::string& unitId) const = 0;
    virtual void showInterstitial(const std::string& unitId) = 0;
    // The player's answer to the consent question, given before anything else is asked.
    virtual void setHasUserConsent(bool) {}
    // The service's own privacy screen for a player who has answered already; `done` is called
    // when it closes (at once where the service has none).
    virtual bool hasConsentScreen() const { return false; }
    virtual void showConsentScreen(std::function<void()> done) { done(); }
    // The service's mediation test screen (test builds only).
    virtual void showMediationDebugger() {}

    void connect(std::function<void(InterstitialEvent)> sink) { sink_ = std::move(sink); }

protected:
    void report(InterstitialEvent e) const {
        if (sink_) sink_(e);
    }

private:
    std::function<void(InterstitialEvent)> sink_;
};

// The default: no network. Nothing is ever ready, every load fails, initialisation never
// completes, so the game always goes on without an advert.
class NoNetworkAdverts : public AdvertService {
public:
    void setSdkKey(const std::string&) override {}
    void initialize(std::function<void()>) override {}
    void loadInterstitial(const std::string&) override { report(InterstitialEvent::LoadFailed); }
    bool isInterstitialReady(const std::string&) const override { return false; }
    void showInterstitial(const std::string&) override { report(InterstitialEvent::DisplayFailed); }
};

// The world's advert facility: owns the provider and delivers its events to subscribers whose
// component is still alive.
class Adverts : public System {
public:
    Adverts();
    AdvertService& service() { return *service_; }
    void setService(std::unique_ptr<AdvertService> service);

    // `owner`'s listener hears every interstitial event until the owner is destroyed.
    void subscribe(Component& owner, std::function<void(InterstitialEvent)> listener);
    size_t pendingEvents() const { return queued_.size(); }

    void beforeUpdate(World& world, float) override;

private:
    struct Subscriber {
        Handle<Component> owner;
        std::function<void(InterstitialEvent)> listener;
    };
    std::unique_ptr<AdvertService> service_;
    std::vector<Subscriber> subscribers_;
    std::vector<InterstitialEvent> queued_;
};

}  // namespace platform::ads
