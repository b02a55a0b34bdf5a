/*
 * Folds the enabled groups from an object up to its root into one state.
 */
#include "platform/ui/canvas_group.hpp"

#include "platform/scene/describe.hpp"

namespace platform::ui {

GroupState groupStateOf(const GameObject& obj) {
    GroupState s;
    // Starts at the object itself, so its own group counts. Two alphas of 0.5 give 0.25; with no
    // group the state stays opaque and interactive.
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    return s;
}

FIVEDAYS_DESCRIBE(CanvasGroup, Component) {
    d.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform::ui
