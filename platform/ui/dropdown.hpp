#pragma once
#include <string>
#include <vector>

#include "platform/ui/event.hpp"
#include "platform/ui/geometry.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"

namespace platform::ui {

// A choice among named options. A click opens the list (drawn below the drop-down, or above it
// where the screen ends); a click on an option picks it, a click elsewhere closes the list.
// setValue keeps the index within the options and notifies the listeners only when it changes;
// setValueWithoutNotify shows an index without telling anyone. The caption text shows the
// current option.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    std::vector<std::string> options;
    int value = 0;
    Handle<Text> captionText;
    Event<int> onValueChanged;

    void setValue(int index);
    void setValueWithoutNotify(int index);

    bool isExpanded() const { return expanded_; }
    void show();
    void hide() { expanded_ = false; }
    // The rows of the open list, in screen pixels, one per option.
    std::vector<ScreenRect> optionRects() const;

    void awake() override { setValueWithoutNotify(value); }
    void onPointerClick(const PointerEventData&) override;
    void onObjectDeactivated() override;
    void showState() override;

private:
    int constrained(int index) const;
    bool expanded_ = false;
};

}  // namespace platform::ui
