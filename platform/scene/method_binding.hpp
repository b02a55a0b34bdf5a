#pragma once
// A method bound in scene data (button handlers, widget events): object, component type, method
// and argument, called by name through the component registry.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/scene/field_codec_fwd.hpp"
#include "platform/scene/game_object.hpp"

namespace platform {

using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodBinding {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;
    // Calls the method; false when the target is gone.
    bool invoke() const;
};

namespace detail {
// A list of bindings as scene data writes it, and its remapping in an instantiated copy.
void readBindings(std::vector<MethodBinding>& list, const nlohmann::json& j, LoadContext& ctx);
void remapBindings(std::vector<MethodBinding>& list, const Remap& r);
}  // namespace detail

}  // namespace platform
