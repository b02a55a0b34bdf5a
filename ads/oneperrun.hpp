#pragma once
// Components that live for the whole run keep the first copy: the menu scene makes a new one each
// time it opens, and that one removes itself when an earlier one survives.
#include "platform/scene/world.hpp"

namespace fivedays {

// Another live `T` on a scene root, other than `self`.
template <class T>
T* earlierOfItsKind(const T& self) {
    for (platform::GameObject* root : self.world().roots())
        for (T* other : root->template getComponents<T>())
            if (other != &self) return other;
    return nullptr;
}

// Keeps `self`'s object for the run, or destroys it when an earlier one lives; true when kept.
template <class T>
bool keepForTheRun(T& self) {
    if (earlierOfItsKind(self)) {
        self.world().destroy(self.gameObject());
        return false;
    }
    self.world().dontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace fivedays
