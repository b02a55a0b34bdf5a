/*
 * Keeps the chosen index, the caption and the open list in step. Both setters constrain the index,
 * store it and refresh the caption through showState. A click here toggles the list, and
 * optionRects computes where its rows lie.
 */
#include "platform/ui/dropdown.hpp"

#include <algorithm>

#include "platform/scene/describe.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

int Dropdown::constrained(int index) const {
    if (options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    index = constrained(index);
    if (index == value) return;
    value = index;
    // The value and caption are updated before the listeners run, so a handler sees the new state.
    showState();
    onValueChanged.invoke(*this, "onValueChanged", value);
}

void Dropdown::setValueWithoutNotify(int index) {
    value = constrained(index);
    showState();
}

void Dropdown::show() {
    if (isInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::onPointerClick(const PointerEventData&) {
    if (expanded_)
        hide();
    else
        show();
}

void Dropdown::onObjectDeactivated() {
    Selectable::onObjectDeactivated();
    expanded_ = false;
}

std::vector<ScreenRect> Dropdown::optionRects() const {
    std::vector<ScreenRect> rows;
    auto* rect = getComponent<RectTransform>();
    if (!rect) return rows;
    ScreenRect r = rect->screenRect();
    float listHeight = r.height * static_cast<float>(options.size());
    bool below = r.y - listHeight >= 0;
    for (size_t i = 0; i < options.size(); ++i) {
        // With y 100, height 40 and three options the list needs 120 and would end at -20, so it
        // goes above: rows at 220, 180 and 140, the last on the top edge.
        float offset = r.height * static_cast<float>(i + 1);
        // Below: the first option right under the drop-down; above: the last option right over it.
        float y = below ? r.y - offset : r.y + r.height + listHeight - offset;
        rows.push_back({r.x, y, r.width, r.height});
    }
    return rows;
}

void Dropdown::showState() {
    // Indexing needs value within options; both setters ensure it by constraining first.
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value)];
}

FIVEDAYS_DESCRIBE(Dropdown, Selectable) {
    d.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("captionText", &Dropdown::captionText, optional)
        .field("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace platform::ui
