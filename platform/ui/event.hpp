#pragma once
// A widget event (click, value changed): bindings set in scene data plus listeners added from
// code. Listeners can be added, removed one by one, or all replaced; a listener tied to an owner
// is skipped once the owner is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.hpp"
#include "platform/scene/method_binding.hpp"
#include "platform/scene/world.hpp"

namespace platform::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    // Scene-data bindings. A binding without an argument receives the event's value (a
    // value-changed handler such as DragSlider(float)); one with an argument gets that argument.
    std::vector<MethodBinding> bindings;

    Event() = default;
    // Copies (instantiate) take the scene bindings only: code listeners belong to the original.
    Event(const Event& o) : bindings(o.bindings) {}
    Event& operator=(const Event& o) {
        bindings = o.bindings;
        return *this;
    }

    ListenerId addListener(Listener fn) { return add(std::move(fn), nullptr); }
    // Dropped silently once `owner` is destroyed, so a listener never calls into freed memory.
    ListenerId addListener(const Object& owner, Listener fn) { return add(std::move(fn), owner.life()); }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the listeners added from code; scene bindings stay, as they are data.
    void removeAllListeners() { listeners_.clear(); }
    // Replaces every code listener with `fn`.
    ListenerId setListener(const Object& owner, Listener fn) {
        removeAllListeners();
        return addListener(owner, std::move(fn));
    }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls the bindings then the listeners, each guarded on `source` (a throwing listener is
    // logged against the widget and the others still run). Listeners added or removed during the
    // call take effect from the next call.
    void invoke(Component& source, const char* what, Args... args) const {
        for (const MethodBinding& b : bindings) {
            MethodBinding call = b;
            if constexpr (sizeof...(Args) == 1)
                if (std::holds_alternative<std::monostate>(call.arg)) call.arg = toArg(args...);
            source.world().guarded(source, what, [&] { call.invoke(); });
        }
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.owner && !e.owner->alive) continue;
            source.world().guarded(source, what, [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        std::shared_ptr<Life> owner;
    };
    ListenerId add(Listener fn, std::shared_ptr<Life> owner) {
        listeners_.push_back({++nextId_, std::move(fn), std::move(owner)});
        return nextId_;
    }
    template <class A>
    static MethodArg toArg(const A& a) {
        if constexpr (std::is_same_v<A, bool>)
            return a;
        else if constexpr (std::is_integral_v<A>)
            return static_cast<int>(a);
        else if constexpr (std::is_floating_point_v<A>)
            return static_cast<float>(a);
        else
            return std::string(a);
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace platform::ui

namespace platform {
// Scene data writes an event as a list of method bindings: "onClick": [ {"target": ...}, ... ].
template <class... Args>
struct FieldCodec<ui::Event<Args...>> {
    static constexpr const char* name = "list of method bindings";
    static void read(ui::Event<Args...>& e, const nlohmann::json& j, LoadContext& ctx) {
        detail::readBindings(e.bindings, j, ctx);
    }
    static void remap(ui::Event<Args...>& e, const Remap& r) { detail::remapBindings(e.bindings, r); }
};
}  // namespace platform
