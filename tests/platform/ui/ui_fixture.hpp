/*
 * Base for the widget tests: it owns the World, and its helpers build widgets, feed pointer input
 * and advance time. A test places widgets, sends events through ui or tap(), then calls frames()
 * before it reads results that settle in a frame. Members are initialised in declaration order, so
 * world has to stay first, followed by ui and the canvas.
 */
#pragma once
// A world with one canvas at the reference resolution (1280x720, scale 1) and helpers to place
// widgets on it by their bottom-left corner in screen pixels.
#include <gtest/gtest.h>

#include "platform/scene/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace fixtures {

class UiWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    platform::World world;
    platform::ui::UiSystem& ui = world.system<platform::ui::UiSystem>();
    platform::GameObject& canvasObject = makeCanvas("Canvas", 0);

    platform::GameObject& makeCanvas(const std::string& name, int sortOrder) {
        platform::GameObject& obj = world.createObject(name);
        auto& canvas = obj.addComponent<platform::ui::Canvas>();
        canvas.sortOrder = sortOrder;
        obj.addComponent<platform::ui::RectTransform>();
        return obj;
    }

    // A widget whose rectangle is (x, y, w, h) in its parent's rectangle, from the bottom-left.
    platform::GameObject& widget(const std::string& name, float x, float y, float w, float h,
                                 platform::GameObject* parent = nullptr) {
        // Without a parent the widget goes straight on the canvas, where its coordinates equal
        // screen pixels; under another widget they count from that one's corner.
        platform::GameObject& obj = world.createObject(name, &(parent ? *parent : canvasObject).transform());
        auto& rect = obj.addComponent<platform::ui::RectTransform>();
        // With both anchors and the pivot at the bottom-left corner, nothing stretches with the
        // parent: anchoredPosition is the corner itself and sizeDelta the full size.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {w, h};
        return obj;
    }

    platform::ui::Image& image(const std::string& name, float x, float y, float w, float h,
                               platform::GameObject* parent = nullptr) {
        return widget(name, x, y, w, h, parent).addComponent<platform::ui::Image>();
    }

    platform::ui::Button& button(const std::string& name, float x, float y, float w, float h,
                                 platform::GameObject* parent = nullptr) {
        platform::GameObject& obj = widget(name, x, y, w, h, parent);
        obj.addComponent<platform::ui::Image>();
        return obj.addComponent<platform::ui::Button>();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Down and up arrive in the same frame, and the one frame run afterwards lets the result
    // settle before the caller checks it.
    void tap(int finger, platform::Vec2 at) {
        ui.pointerDown(finger, at);
        ui.pointerUp(finger, at);
        frames();
    }
};

}  // namespace fixtures
