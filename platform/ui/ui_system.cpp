/*
 * Runs the interface for each frame: queued pointer events are routed to handler components, fades
 * and widget states are stepped, and a draw list is built. Hit testing, animation and drawing rest
 * on the same layout pass, which walks each root canvas top-down into a layer of placed objects;
 * drawing reads the layers back to front, raycasts front to back. A Finger record carries a press
 * from down to up, so moves and the release go to the objects chosen when the finger landed.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <typeinfo>

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/toggle.hpp"
#include "platform/ui/touch_pad.hpp"

namespace platform::ui {

namespace {

// The lambda runs while this constant is initialised, which registers the system without anyone
// calling a setup function.
const bool kRegistered = [] {
    registerSystem(FrameOrder::Interface, [](World& w) { return std::make_unique<UiSystem>(w); });
    return true;
}();

// ---- the interface in draw order -----------------------------------------------------------

// An active object below a canvas: its interface parts and what its ancestors add up to.
struct Placed {
    // The pointers here are raw, so a list of these must be rebuilt before each use and not read
    // again a frame later.
    GameObject* obj;
    bool hasRect = false;
    ScreenRect rect;  // screen pixels
    // Includes the object's own CanvasGroup as well as those of its ancestors.
    GroupState group;
    Graphic* graphic = nullptr;  // one per object, as widgets are built
    Selectable* selectable = nullptr;
    TouchPad* pad = nullptr;
};

struct Layer {
    const Canvas* canvas;
    float scale;
    std::vector<Placed> objects;  // parents first
};

// Folds one group into the state inherited from above. Alphas multiply, so 0.5 inside 0.5 gives
// 0.25, while a flag once turned off cannot be turned on again further down. A disabled group
// changes nothing.
void addGroup(const CanvasGroup& g, GroupState& s) {
    if (!g.enabled()) return;
    s.alpha *= g.alpha;
    s.interactable = s.interactable && g.interactable;
    s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
}

// Sorts an object's components into the parts the interface cares about, in one pass. The
// interface's own classes are recognised by their exact type (this runs for every widget several
// times a frame); anything else, such as a game class built on Image, by a cast.
RectTransform* sortParts(const GameObject& obj, Placed& p) {
    RectTransform* rt = nullptr;
    for (const auto& owned : obj.components()) {
        Component* c = owned.get();
        if (!c->alive()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(RectTransform)) {
            // The first live RectTransform counts; the graphic and the selectable follow the same
            // rule.
            if (!rt) rt = static_cast<RectTransform*>(c);
        } else if (type == typeid(CanvasGroup)) {
            addGroup(*static_cast<CanvasGroup*>(c), p.group);
        } else if (type == typeid(Image) || type == typeid(Text)) {
            if (!p.graphic) p.graphic = static_cast<Graphic*>(c);
        } else if (type == typeid(Button) || type == typeid(Toggle) || type == typeid(Slider) ||
                   type == typeid(Dropdown)) {
            if (!p.selectable) p.selectable = static_cast<Selectable*>(c);
        } else if (type == typeid(TouchPad)) {
            p.pad = static_cast<TouchPad*>(c);
        } else if (type != typeid(Canvas)) {
            if (auto* g = dynamic_cast<Graphic*>(c); g && !p.graphic) p.graphic = g;
            if (auto* s = dynamic_cast<Selectable*>(c); s && !p.selectable) p.selectable = s;
        }
    }
    return rt;
}

// Lays the branch out top-down in one pass (`parent` in canvas units); objects without a
// RectTransform pass their parent's rectangle on.
void collectObjects(GameObject& obj, const ScreenRect& parent, const GroupState& group, float scale,
                    std::vector<Placed>& out) {
    // Returning here drops the whole branch, so children of an inactive object are neither drawn,
    // touched nor animated.
    if (!obj.activeInHierarchy()) return;
    Placed p{&obj};
    // A copy for this branch, so that a group on one object does not leak into its siblings.
    p.group = group;
    RectTransform* rt = sortParts(obj, p);
    ScreenRect rect = rt ? rt->layoutIn(parent) : parent;
    p.hasRect = rt != nullptr;
    // Only the stored rectangle is in pixels. The children are laid out from `rect`, which stays
    // in canvas units; passing them the scaled one would apply the scale twice.
    p.rect = {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
    GroupState below = p.group;
    // Added before its children, so they are drawn over it, and a raycast, reading the list
    // backwards, meets them first.
    out.push_back(p);
    for (Transform* child : obj.transform().children()) collectObjects(child->gameObject(), rect, below, scale, out);
}

// The canvas's object fills the screen whatever its own RectTransform says, so the result of
// sortParts is dropped. On a 1920x1080 screen at scale 2, its children are laid out in 960x540
// units.
void collectCanvas(const Canvas& canvas, Vec2 screen, float scale, std::vector<Placed>& out) {
    GameObject& obj = canvas.gameObject();
    Placed p{&obj};
    sortParts(obj, p);
    p.hasRect = true;
    p.rect = {0, 0, screen.x, screen.y};
    GroupState below = p.group;
    out.push_back(p);
    ScreenRect full{0, 0, screen.x / scale, screen.y / scale};
    for (Transform* child : obj.transform().children()) collectObjects(child->gameObject(), full, below, scale, out);
}

// A canvas below another one is already covered by the outer canvas's walk; giving it a layer of
// its own would place its widgets twice.
bool isRootCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

// Lays the root canvases out into `out` in the order they came live (its layers and their lists
// reused, each canvas mostly finding the room it had last time), and lists them back to front in
// `order`: by sort order, ties in the order they came live (scene order for a loaded scene);
// objects within a layer come parents first.
void layOut(const std::vector<Handle<Canvas>>& canvases, Vec2 screen, std::vector<Layer>& out,
            std::vector<Layer*>& order) {
    size_t count = 0;
    for (const auto& h : canvases) {
        Canvas* canvas = h.get();
        if (!canvas || !canvas->isActiveAndEnabled() || !isRootCanvas(*canvas)) continue;
        // `out` grows only when there are more live canvases than ever before. Layers past `count`
        // may still hold pointers from an earlier frame, which is why `order` lists the first
        // `count` only.
        if (count == out.size()) out.emplace_back();
        Layer& layer = out[count++];
        layer.canvas = canvas;
        layer.scale = canvas->scaleFactor(screen);
        layer.objects.clear();
        collectCanvas(*canvas, screen, layer.scale, layer.objects);
    }
    // Pointers into `out` are taken once it has stopped growing, since emplace_back may move the
    // layers. The strict comparison in the sort below never swaps equal sort orders, which keeps
    // ties in their original order.
    order.clear();
    for (size_t i = 0; i < count; ++i) order.push_back(&out[i]);
    // By insertion: a handful of canvases, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && order[j]->canvas->sortOrder < order[j - 1]->canvas->sortOrder; --j)
            std::swap(order[j], order[j - 1]);
}

// Back to front (see layOut).
std::vector<Layer> layers(const std::vector<Handle<Canvas>>& canvases, Vec2 screen) {
    // `order` points into `all`, so `all` has to stay in place until each layer has been moved
    // out.
    std::vector<Layer> all;
    std::vector<Layer*> order;
    layOut(canvases, screen, all, order);
    std::vector<Layer> out;
    out.reserve(order.size());
    for (Layer* layer : order) out.push_back(std::move(*layer));
    return out;
}

// Decides by the plain rectangle: a round or fully transparent picture still takes a finger
// anywhere inside it. A graphic with raycastTarget off lets the press through to what lies behind,
// unless the object also has a live TouchPad.
bool takesFingers(const Placed& p, Vec2 position) {
    if (!p.hasRect || !p.group.blocksRaycasts || !p.rect.contains(position)) return false;
    if (p.graphic && p.graphic->isActiveAndEnabled() && p.graphic->raycastTarget) return true;
    return p.pad && p.pad->isActiveAndEnabled();
}

// ---- handlers --------------------------------------------------------------------------------

template <class H>
bool hasHandler(const GameObject& obj) {
    // Handler interfaces are not related to Component, so dynamic_cast has to look across to the
    // object's other bases.
    for (const auto& c : obj.components())
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from `obj` up through its parents with a live handler of kind H.
template <class H>
GameObject* handlerObject(GameObject* obj) {
    // Accepts null, so the result of a raycast that hit nothing can be passed straight in.
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (hasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls the handler on every live component of `obj` that implements it. A handler that hides
// the object stops delivery to the components after it.
template <class H>
void send(GameObject& obj, void (H::*fn)(const PointerEventData&), const PointerEventData& e, const char* name) {
    // The targets are gathered as handles first, because a handler may add or destroy components
    // and upset a loop over the live list. Each one is checked again just before its call.
    std::vector<Handle<Component>> targets;
    for (const auto& c : obj.components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        obj.world().guarded(*c, name, [&] { (dynamic_cast<H*>(c)->*fn)(e); });
    }
}

bool stillThere(const Handle<GameObject>& h) {
    return h && h->activeInHierarchy();
}

Color times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A selectable's tint of its target graphic (its own graphic unless it names one); when several
// tint one graphic, the last laid out wins.
struct Tint {
    // Used for comparison and lookup only; the graphic is not read through this pointer.
    const Graphic* target;
    size_t order;
    Color color;
    bool operator<(const Tint& o) const {
        // For one graphic the higher order sorts first, so the last one laid out leads its group.
        // std::less is used because a plain < between unrelated pointers has no guaranteed order.
        return target != o.target ? std::less<const Graphic*>()(target, o.target) : order > o.order;
    }
};

// Every tint of the layout, ready for tintOf. Sorted by graphic only to be searched: nothing is
// walked in that order.
void findTints(const std::vector<Layer*>& all, std::vector<Tint>& out) {
    out.clear();
    for (const Layer* layer : all)
        for (const Placed& p : layer->objects) {
            if (!p.selectable) continue;
            const Graphic* target = p.selectable->targetGraphic.get();
            // A selectable with neither a named target nor a graphic of its own adds no tint.
            if (!target) target = p.graphic;
            // The list's size before the push serves as a rising sequence number.
            if (target) out.push_back({target, out.size(), p.selectable->tint()});
        }
    std::sort(out.begin(), out.end());
}

const Color* tintOf(const std::vector<Tint>& tints, const Graphic* g) {
    // The key carries the largest possible order, so it sorts ahead of the real tints of `g` and
    // the search lands on the first of them. With orders 2 and 5 on one graphic, the list holds 5
    // then 2, and 5 is returned.
    auto it = std::lower_bound(tints.begin(), tints.end(), Tint{g, ~size_t{0}, {}});
    return it != tints.end() && it->target == g ? &it->color : nullptr;
}

void addImage(DrawList& out, const Image& image, const ScreenRect& r, const Color& color) {
    DrawQuad q{r, {0, 0, 1, 1}, color, image.sprite.name, image.sprite.get()};
    if (image.imageType == ImageType::Filled) {
        float fill = image.fillAmount;
        // Any origin other than 1 counts as 0.
        bool fromEnd = image.fillOrigin == 1;
        switch (image.fillMethod) {
            case FillMethod::Horizontal:
                // The quad and its texture range shrink together, which crops the picture instead
                // of squeezing it. A 200 pixel wide image with fill 0.25 from the right becomes 50
                // wide, starts 150 further right and shows u from 0.75 to 1.
                q.rect.width = r.width * fill;
                if (fromEnd) q.rect.x = r.x + r.width - q.rect.width;
                q.uv = fromEnd ? Vec4(1 - fill, 0, 1, 1) : Vec4(0, 0, fill, 1);
                break;
            case FillMethod::Vertical:
                q.rect.height = r.height * fill;
                if (fromEnd) q.rect.y = r.y + r.height - q.rect.height;
                q.uv = fromEnd ? Vec4(0, 1 - fill, 1, 1) : Vec4(0, 0, 1, fill);
                break;
            case FillMethod::Radial360:
                // A radial fill keeps the full quad and hands the fraction on with it, since a
                // sweep cannot be expressed as a smaller rectangle.
                q.radial = true;
                q.radialFill = fill;
                break;
        }
        // An empty fill adds no quad at all, for the radial method too.
        if (fill <= 0) return;
    }
    out.push_back(std::move(q));
}

void addDropdownList(DrawList& out, const Dropdown& d, float scale) {
    std::vector<ScreenRect> rows = d.optionRects();
    const Text* caption = d.captionText.get();
    // The caption's size is in canvas units and needs the scale; the fallback is half a row's
    // height, and the rows are in pixels already.
    float fontSize = caption ? static_cast<float>(caption->fontSize) * scale : rows.front().height * 0.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        bool current = static_cast<int>(i) == d.value;
        out.push_back(
            DrawQuad{rows[i], {0, 0, 1, 1}, current ? Color{0.8f, 0.8f, 0.8f, 1} : Color{1, 1, 1, 1}, "", nullptr});
        // Leaves 10 canvas units free on both sides of the text: at scale 2 it starts 20 pixels in
        // and is 40 pixels narrower than its row.
        ScreenRect inset{rows[i].x + 10 * scale, rows[i].y, rows[i].width - 20 * scale, rows[i].height};
        out.push_back(DrawText{inset,
                               d.options[i],
                               caption ? std::string_view(caption->font) : "DejaVuSans",
                               fontSize,
                               {0.196f, 0.196f, 0.196f, 1},
                               TextAnchor::MiddleLeft});
    }
}

// Keeps the order of the layers, so the last entry is the list nearest the front.
std::vector<Dropdown*> expandedDropdowns(std::span<const Layer> all) {
    std::vector<Dropdown*> out;
    for (const Layer& layer : all)
        for (const Placed& p : layer.objects)
            if (auto* d = dynamic_cast<Dropdown*>(p.selectable); d && d->isExpanded() && d->isActiveAndEnabled())
                out.push_back(d);
    return out;
}

}  // namespace

// A layout of the interface kept between frames, so that the per-frame ones allocate nothing.
struct UiSystem::Layout {
    std::vector<Layer> layers;  // storage reused
    std::vector<Layer*> order;  // the current layout, back to front
    std::vector<Tint> tints;
    std::vector<Handle<Graphic>> fading;
    DrawList list;

    void build(const std::vector<Handle<Canvas>>& canvases, Vec2 screen) { layOut(canvases, screen, layers, order); }
};

// Drawing and animating own separate layouts, so building one does not disturb the other while it
// is being walked.
UiSystem::UiSystem(World& world)
    : world_(world), drawLayout_(std::make_unique<Layout>()), animateLayout_(std::make_unique<Layout>()) {}

// Defined here, where Layout is a complete type, as the owning pointers need in order to delete
// it.
UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(Vec2 pixels) {
    // A size with a zero or negative side is ignored and the previous one stays in use.
    if (pixels.x > 0 && pixels.y > 0) screen_ = pixels;
}

// ---- pointer events ------------------------------------------------------------------------------

void UiSystem::pointerDown(int finger, Vec2 position) {
    // Only queued: handlers run later, when input routes the events in the order they arrived.
    queue_.push_back({PointerEvent::Down, finger, position});
}
void UiSystem::pointerMove(int finger, Vec2 position) {
    queue_.push_back({PointerEvent::Move, finger, position});
}
void UiSystem::pointerUp(int finger, Vec2 position) {
    queue_.push_back({PointerEvent::Up, finger, position});
}

bool UiSystem::isFingerDown(int finger) const {
    return fingers_.count(finger) > 0;
}

std::optional<Vec2> UiSystem::heldOn(int finger, const GameObject& target) const {
    auto it = fingers_.find(finger);
    // Answers for the object that takes the finger's drags, which may differ from the one that
    // took the press.
    if (it == fingers_.end() || it->second.dragged.rawPointer() != &target) return std::nullopt;
    return it->second.position;
}

// Goes through the layers and their objects in reverse drawing order and stops at the first that
// takes the finger. That object is returned even if it has no handler, so a plain image blocks the
// widgets behind it.
GameObject* UiSystem::raycast(Vec2 position) const {
    std::vector<Layer> all = layers(canvases_, screen_);
    for (auto layer = all.rbegin(); layer != all.rend(); ++layer)
        for (auto obj = layer->objects.rbegin(); obj != layer->objects.rend(); ++obj)
            if (takesFingers(*obj, position)) return obj->obj;
    return nullptr;
}

void UiSystem::input(World&) {
    // Labels last for one frame; whoever wants one on screen has to issue it again after this
    // point.
    labels_.clear();
    // Dead handles must go first, as the loop below uses each pad without a check. The pads are
    // then cleared before routing, so that this frame's moves are what they report.
    std::erase_if(pads_, [](const Handle<TouchPad>& p) { return !p; });
    for (auto& pad : pads_) pad->newFrame();
    std::vector<PointerEvent> events;
    // Swapping the queue out means that an event queued by a handler waits for the next frame and
    // cannot disturb the loop.
    events.swap(queue_);
    for (const PointerEvent& e : events) route(e);
}

void UiSystem::route(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Down:
            down(e.finger, e.position);
            break;
        case PointerEvent::Move:
            move(e.finger, e.position);
            break;
        case PointerEvent::Up:
            up(e.finger, e.position);
            break;
    }
}

PointerEventData UiSystem::eventData(int finger, const Finger& f, Vec2 position, Vec2 delta) const {
    return PointerEventData{finger, position, delta, f.pressPosition, f.pressed};
}

void UiSystem::down(int finger, Vec2 position) {
    if (fingers_.count(finger)) up(finger, fingers_[finger].position);  // a lost release
    // The finger is recorded before the drop-down check. A press used up by a list therefore
    // counts as held, but with no pressed or dragged object, so its moves and release reach no
    // one.
    Finger& f = fingers_[finger];
    f.pressPosition = f.position = position;
    // An open drop-down list takes the next press: an option, or closing the list.
    if (pickDropdownOption(position)) return;
    GameObject* hit = raycast(position);
    GameObject* pressed = handlerObject<PointerDownHandler>(hit);
    // A widget that only handles clicks is remembered as pressed too; without this its click would
    // never be sent on release.
    if (!pressed) pressed = handlerObject<PointerClickHandler>(hit);
    f.pressed = pressed;
    // Looked up separately from the press, so a button inside a draggable panel can take the press
    // while the panel takes the drag.
    f.dragged = handlerObject<DragHandler>(hit);
    if (pressed && hasHandler<PointerDownHandler>(*pressed))
        send(*pressed, &PointerDownHandler::onPointerDown, eventData(finger, f, position, Vec2(0)), "onPointerDown");
}

void UiSystem::move(int finger, Vec2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;  // a mouse moving with no button held
    Finger& f = it->second;
    Vec2 delta = position - f.position;
    // Stored before the checks below, so the next delta is measured from here even when this move
    // is not delivered.
    f.position = position;
    if (delta == Vec2(0) || !stillThere(f.dragged)) return;
    send(*f.dragged, &DragHandler::onDrag, eventData(finger, f, position, delta), "onDrag");
}

void UiSystem::up(int finger, Vec2 position) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    // Copied and erased before any handler runs, so inside onPointerUp the finger already reads as
    // lifted and the record cannot change underneath.
    Finger f = it->second;
    fingers_.erase(it);
    // A widget hidden while the finger held it hears nothing more of that finger.
    if (!stillThere(f.pressed)) return;
    PointerEventData e = eventData(finger, f, position, position - f.position);
    send(*f.pressed, &PointerUpHandler::onPointerUp, e, "onPointerUp");
    // Checked again because onPointerUp may have hidden the object. The fresh raycast makes
    // sliding off before lifting cancel the click, while lifting over another child of the same
    // button still counts.
    if (stillThere(f.pressed) && handlerObject<PointerClickHandler>(raycast(position)) == f.pressed.get())
        send(*f.pressed, &PointerClickHandler::onPointerClick, e, "onPointerClick");
}

bool UiSystem::pickDropdownOption(Vec2 position) {
    std::vector<Dropdown*> open = expandedDropdowns(layers(canvases_, screen_));
    // With a list open the result is true whatever the press hits, so a press outside closes the
    // list and does not reach the widget below.
    if (open.empty()) return false;
    for (auto d = open.rbegin(); d != open.rend(); ++d) {
        std::vector<ScreenRect> rows = (*d)->optionRects();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].contains(position)) {
                Dropdown& dropdown = **d;
                // The list closes before the value is set, so listeners already see it shut.
                dropdown.hide();
                world_.guarded(dropdown, "onValueChanged", [&] { dropdown.setValue(static_cast<int>(i)); });
                for (Dropdown* other : open) other->hide();
                return true;
            }
    }
    for (Dropdown* d : open) d->hide();
    return true;
}

// ---- buttons by name -------------------------------------------------------------------------

std::optional<Vec2> UiSystem::centreOf(std::string_view objectName) const {
    GameObject* obj = world_.find(objectName);
    auto* rect = obj ? obj->getComponent<RectTransform>() : nullptr;
    // The position is only meaningful on a canvas, so an object without a RectTransform or outside
    // one gives no centre.
    if (!rect || !rect->canvas()) return std::nullopt;
    return rect->screenRect().center();
}

bool UiSystem::pressByName(std::string_view objectName) {
    auto centre = centreOf(objectName);
    if (!centre) return false;
    auto it = namedFingers_.find(objectName);
    // Each name keeps its finger id from the first press on, so releaseByName can find it and
    // several named buttons can be held at once.
    if (it == namedFingers_.end()) it = namedFingers_.emplace(std::string(objectName), nextNamedFinger_++).first;
    // The press goes through the normal raycast at the centre, so a widget covering that spot
    // takes it instead. The result true means queued, not received.
    pointerDown(it->second, *centre);
    return true;
}

bool UiSystem::releaseByName(std::string_view objectName) {
    auto it = namedFingers_.find(objectName);
    auto f = it == namedFingers_.end() ? fingers_.end() : fingers_.find(it->second);
    // The finger lifts where it went down, even if the button has gone since.
    bool queuedDown =
        it != namedFingers_.end() &&
        std::any_of(queue_.begin(), queue_.end(), [&](const PointerEvent& e) { return e.finger == it->second; });
    // When clickByName releases, input has not run yet and the press exists only in the queue;
    // looking at held fingers alone would lose the release.
    if (it == namedFingers_.end() || (f == fingers_.end() && !queuedDown)) return false;
    Vec2 at = f != fingers_.end() ? f->second.pressPosition : centreOf(objectName).value_or(Vec2(0));
    pointerUp(it->second, at);
    return true;
}

bool UiSystem::clickByName(std::string_view objectName) {
    return pressByName(objectName) && releaseByName(objectName);
}

// ---- labels, fades, pads -----------------------------------------------------------------------

void UiSystem::label(const ScreenRect& rect, std::string text, const LabelStyle& style) {
    // Turns a top-left position into the lower edge measured from the bottom: on a 1080 pixel high
    // screen, y = 10 with height 30 becomes 1040.
    ScreenRect flipped{rect.x, screen_.y - rect.y - rect.height, rect.width, rect.height};
    labels_.push_back({flipped, std::move(text), style});
}

void UiSystem::addFading(Graphic& g) {
    Handle<Graphic> h(&g);
    // A graphic whose running fade is replaced is still listed; a second entry would advance it
    // twice per frame.
    if (std::find(fading_.begin(), fading_.end(), h) == fading_.end()) fading_.push_back(h);
}

void UiSystem::addCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    Handle<Canvas> h(&canvas);
    // A canvas that is enabled again keeps its old place, which decides ties between equal sort
    // orders.
    if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::addTouchPad(TouchPad& pad) {
    Handle<TouchPad> h(&pad);
    // A duplicate entry would count the pad's movement twice in axis.
    if (std::find(pads_.begin(), pads_.end(), h) == pads_.end()) pads_.push_back(h);
}

float UiSystem::axis(std::string_view name) const {
    float sum = 0;
    for (const auto& pad : pads_)
        if (pad && pad->isActiveAndEnabled()) sum += pad->getAxis(name);
    // Pads that share an axis name add up; with no live pad the result is 0.
    return sum;
}

void UiSystem::animate(World& world, float dt) {
    float unscaled = world.time().unscaledDeltaTime();
    // A fade may start others: step a copy (its room kept between frames).
    Layout& l = *animateLayout_;
    // A graphic newly listed during this loop goes into `fading_` only, so its first step comes
    // next frame.
    l.fading = fading_;
    for (auto& g : l.fading)
        if (g) g->advanceFade(dt, unscaled);
    l.fading.clear();
    // Also removes graphics whose fade was stopped from outside, by a direct multiplier or by
    // deactivation.
    std::erase_if(fading_, [](const Handle<Graphic>& g) { return !g || !g->isFading(); });
    // Widgets are refreshed after the fades, each frame, so a value written straight into a field
    // shows up without a setter call.
    l.build(canvases_, screen_);
    for (const Layer* layer : l.order)
        for (const Placed& p : layer->objects)
            if (p.selectable && p.selectable->isActiveAndEnabled()) p.selectable->showState();
}

void UiSystem::sceneUnloaded(World&) {
    queue_.clear();
    // A finger still down is forgotten: its moves and release are ignored in the next scene until
    // it presses again.
    fingers_.clear();
    labels_.clear();
}

// ---- drawing -----------------------------------------------------------------------------------

const DrawList& UiSystem::drawList() const {
    // The list lives in the kept layout, so the returned reference shows new contents after the
    // next call.
    Layout& l = *drawLayout_;
    l.build(canvases_, screen_);
    findTints(l.order, l.tints);
    DrawList& out = l.list;
    out.clear();
    for (const Layer* layer : l.order)
        for (const Placed& p : layer->objects) {
            Graphic* g = p.graphic;
            if (!p.hasRect || !g || !g->isActiveAndEnabled()) continue;
            Color c = g->drawColor();
            if (const Color* t = tintOf(l.tints, g)) c = times(c, *t);
            // A colour alpha of 0.8 with a locked widget's tint of 0.5 under a group at 0.5 ends
            // at 0.2. At zero nothing is added to the list.
            c.a *= p.group.alpha;
            if (c.a <= 0) continue;
            if (auto* image = dynamic_cast<Image*>(g))
                addImage(out, *image, p.rect, c);
            else if (auto* text = dynamic_cast<Text*>(g); text && !text->text.empty())
                out.push_back(DrawText{p.rect, text->text, text->font,
                                       static_cast<float>(text->fontSize) * layer->scale, c, text->alignment});
        }
    // A second pass, so that open lists cover the widgets of all canvases, whatever their sort
    // order.
    for (const Layer* layer : l.order)
        for (const Placed& p : layer->objects)
            if (auto* d = dynamic_cast<Dropdown*>(p.selectable); d && d->isExpanded() && d->isActiveAndEnabled()) {
                auto* rect = d->getComponent<RectTransform>();
                Canvas* canvas = rect ? rect->canvas() : nullptr;
                if (canvas) addDropdownList(out, *d, canvas->scaleFactor(screen_));
            }
    // Labels come last and so lie on top of everything; their font size is used as pixels, without
    // a canvas scale.
    for (const Label& label : labels_)
        out.push_back(DrawText{label.rect, label.text, "DejaVuSans", static_cast<float>(label.style.fontSize),
                               label.style.color, label.style.alignment});
    return out;
}

}  // namespace platform::ui
