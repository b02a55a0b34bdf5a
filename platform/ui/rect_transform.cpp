/*
 * Layout is worked out on demand and not cached: a query climbs to the outermost canvas, then
 * places rectangles on the way back down. containerRect and parentRect call each other, moving up
 * the hierarchy, until the root canvas's object ends the recursion with the screen size divided by
 * the scale factor. Results stay in canvas units until screenRect multiplies by that scale.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/scene/describe.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

namespace {

Canvas* rootCanvasOf(const GameObject& obj) {
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas, so the topmost one wins and nested canvases are
    // passed over.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

// The rectangle that lays out `obj`'s children, in canvas units.
ScreenRect containerRect(const GameObject& obj, const Canvas& root);

}  // namespace

ScreenRect RectTransform::layoutIn(const ScreenRect& parent) const {
    Vec2 parentSize{parent.width, parent.height};
    Vec2 anchorLow = parent.min() + anchorMin * parentSize;
    Vec2 anchorHigh = parent.min() + anchorMax * parentSize;
    // In an 800x600 parent at the origin, anchors and pivot at 0.5, position (10, 0) and sizeDelta
    // 100x100 put the pivot at (410, 300) and the low corner at (360, 250). Anchors 0 to 1 with
    // sizeDelta -20 give 780x580.
    Vec2 size = anchorHigh - anchorLow + sizeDelta;
    Vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    Vec2 low = pivotAt - pivot * size;
    return {low.x, low.y, size.x, size.y};
}

namespace {

ScreenRect parentRect(const GameObject& obj, const Canvas& root) {
    for (const Transform* t = obj.transform().parent(); t; t = t->parent()) {
        const GameObject& p = t->gameObject();
        if (&p == &root.gameObject() || p.getComponent<RectTransform>()) return containerRect(p, root);
    }
    return containerRect(root.gameObject(), root);
}

ScreenRect containerRect(const GameObject& obj, const Canvas& root) {
    if (&obj == &root.gameObject()) {
        Vec2 screen = obj.world().system<UiSystem>().screenSize();
        float scale = root.scaleFactor(screen);
        return {0, 0, screen.x / scale, screen.y / scale};
    }
    // The pointer needs no check: parentRect passes on the root or an object with a RectTransform,
    // and canvasRect passes its own object.
    return obj.getComponent<RectTransform>()->layoutIn(parentRect(obj, root));
}

}  // namespace

Canvas* RectTransform::canvas() const {
    return rootCanvasOf(gameObject());
}

ScreenRect RectTransform::canvasRect() const {
    const Canvas* root = canvas();
    if (!root) return layoutIn({});
    return containerRect(gameObject(), *root);
}

ScreenRect RectTransform::screenRect() const {
    ScreenRect r = canvasRect();
    const Canvas* root = canvas();
    float scale = root ? root->scaleFactor() : 1.0f;
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

Vec2 RectTransform::size() const {
    ScreenRect r = canvasRect();
    return {r.width, r.height};
}

std::optional<Vec2> screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint) {
    const Canvas* root = rect.canvas();
    if (!root) return std::nullopt;
    ScreenRect r = rect.screenRect();
    Vec2 own = rect.size();
    if (r.width == 0 || r.height == 0 || own.x == 0 || own.y == 0) return std::nullopt;
    // If 200 pixels show 100 units, a point 50 pixels right of the pivot comes out as x = 25.
    Vec2 pivotAt = r.min() + rect.pivot * Vec2(r.width, r.height);
    // Screen pixels to canvas units.
    return (screenPoint - pivotAt) * own / Vec2(r.width, r.height);
}

FIVEDAYS_DESCRIBE(RectTransform, Component) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace platform::ui
