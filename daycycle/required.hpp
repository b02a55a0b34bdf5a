#pragma once
// A component the scene must supply on an object. A missing one is a defect in the scene data: it
// throws NullReference like a null handle, so the engine names the object, component and callback
// once and carries on with the next component.
#include "platform/scene/component.hpp"

namespace fivedays {

template <class T>
T& required(const platform::GameObject& object) {
    return *platform::Handle<T>(object.getComponent<T>());
}

template <class T>
T& required(const platform::Handle<platform::GameObject>& object) {
    return required<T>(*object);
}

}  // namespace fivedays
