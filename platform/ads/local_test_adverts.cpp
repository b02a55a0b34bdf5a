/*
 * Imitates an advertising service with full-screen overlays built from UI objects, so the advert
 * and consent flows can run without a network. A load succeeds at once and allows one showing; the
 * overlay's close button then removes it and reports Hidden. The privacy screen uses the same
 * overlay builder but answers through the caller's callback instead of an event.
 */
#include "platform/ads/local_test_adverts.hpp"

#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace platform::ads {

namespace {
constexpr int kAboveEverything = 10000;

ui::RectTransform& place(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto& r = o.addComponent<ui::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = size;
    return r;
}

void label(World& world, GameObject& parent, const std::string& name, const std::string& text, int size) {
    GameObject& o = world.createObject(name, &parent.transform());
    place(o, {0, 0}, {1, 1}, {0, 0});
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = ui::TextAnchor::MiddleCenter;
    t.color = {0.95f, 0.95f, 0.95f, 1};
    // The label lies over its parent, so it must let taps through or the close button would not
    // get them.
    t.raycastTarget = false;
}
}  // namespace

LocalTestAdverts::~LocalTestAdverts() {
    // The overlays are objects of the world and would outlive this service; a handle is empty if
    // its overlay is already gone.
    for (GameObject* o : {overlay_.get(), privacyScreen_.get()})
        if (o) world_.destroy(*o);
}

void LocalTestAdverts::loadInterstitial(const std::string&) {
    loaded_ = true;
    report(InterstitialEvent::Loaded);
}

void LocalTestAdverts::showInterstitial(const std::string&) {
    // A refused showing still reports an event, so the game is not left waiting. After one load
    // and two showings, the second showing ends here.
    if (!loaded_ || showing()) {
        report(InterstitialEvent::DisplayFailed);
        return;
    }
    loaded_ = false;  // an advert is shown once; the game loads the next
    overlay_ = Handle<GameObject>(
        &buildOverlay("TestAdvert", "TEST ADVERT\nA placeholder of the local test service", [this] { close(); }));
}

void LocalTestAdverts::showConsentScreen(std::function<void()> done) {
    if (privacyScreen_) return;  // already up: its close button will answer
    privacyScreen_ = Handle<GameObject>(&buildOverlay("TestPrivacyScreen",
                                                      "ADVERT PARTNER PRIVACY\nA placeholder of the local test service",
                                                      [this, done = std::move(done)] {
                                                          if (GameObject* o = privacyScreen_.get()) world_.destroy(*o);
                                                          // Emptied before done runs, so a callback that asks
                                                          // for the screen again gets a new one instead of
                                                          // stopping at the check above.
                                                          privacyScreen_ = {};
                                                          done();
                                                      }));
}

GameObject& LocalTestAdverts::buildOverlay(const std::string& name, const std::string& text,
                                           std::function<void()> onClose) {
    GameObject& root = world_.createObject(name);
    auto& canvas = root.addComponent<ui::Canvas>();
    canvas.sortOrder = kAboveEverything;
    canvas.matchWidthOrHeight = 1;

    GameObject& cover = world_.createObject("TestAdvertCover", &root.transform());
    place(cover, {0, 0}, {1, 1}, {0, 0});
    cover.addComponent<ui::Image>().color = {0.08f, 0.1f, 0.16f, 1};  // takes every tap behind it
    label(world_, cover, "TestAdvertText", text, 44);

    GameObject& close = world_.createObject(name + "Close", &root.transform());
    // Both anchors sit in the top right corner. With a centred pivot, 180 by 90 at (-110, -65)
    // leaves a margin of 20 on each side: -110 + 90 and -65 + 45 are both -20.
    auto& r = place(close, {1, 1}, {1, 1}, {180, 90});
    r.anchoredPosition = {-110, -65};
    close.addComponent<ui::Image>().color = {0.75f, 0.1f, 0.08f, 1};
    close.addComponent<ui::Button>().onClick.addListener(
        [alive = std::weak_ptr<int>(alive_), onClose = std::move(onClose)] {
            // onClose uses the service, so a tap that comes after alive_ has expired must not call
            // it.
            if (!alive.expired()) onClose();
        });
    label(world_, close, "Label", "CLOSE", 36);
    return root;
}

void LocalTestAdverts::close() {
    if (GameObject* o = overlay_.get()) world_.destroy(*o);
    overlay_ = {};
    // Reported last, once the overlay's handle is empty.
    report(InterstitialEvent::Hidden);
}

}  // namespace platform::ads
