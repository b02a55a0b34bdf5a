#include "platform/ads/adverts.hpp"

#include <algorithm>

#include "platform/scene/world.hpp"

namespace platform::ads {

namespace {
const bool registered = [] {
    // After the input and physics facilities; events reach the game before `update`.
    registerSystem(FrameOrder::Adverts, [](World&) { return std::make_unique<Adverts>(); });
    return true;
}();
}  // namespace

Adverts::Adverts() {
    setService(std::make_unique<NoNetworkAdverts>());
}

void Adverts::setService(std::unique_ptr<AdvertService> service) {
    service_ = std::move(service);
    service_->connect([this](InterstitialEvent e) { queued_.push_back(e); });
}

void Adverts::subscribe(Component& owner, std::function<void(InterstitialEvent)> listener) {
    subscribers_.push_back({&owner, std::move(listener)});
}

void Adverts::beforeUpdate(World& world, float) {
    std::erase_if(subscribers_, [](const Subscriber& s) { return !s.owner; });
    if (queued_.empty()) return;
    std::vector<InterstitialEvent> events;
    events.swap(queued_);
    // Listeners may subscribe or cause new events; those wait for the next frame.
    auto subscribers = subscribers_;
    for (InterstitialEvent e : events)
        for (const auto& s : subscribers)
            if (Component* c = s.owner.get()) world.guarded(*c, "advert event", [&] { s.listener(e); });
}

}  // namespace platform::ads
