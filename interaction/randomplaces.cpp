/*
 * Picks one of several prepared objects at random in start() and activates it; the three
 * components differ in their list of places and share showOne(). The other places are not touched,
 * so they must already be hidden.
 */
#include "interaction/randomplaces.hpp"

#include <initializer_list>

#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

using Place = platform::Handle<platform::GameObject>;

// Draws 1..places (the upper bound of the draw excluded) and shows that place.
void showOne(platform::Component& self, std::initializer_list<const Place*> places, int& number) {
    // With three places this is range(1, 4), giving 1, 2 or 3; a 3 then shows the entry at index
    // 2. The list must not be empty.
    number = self.random().range(1, static_cast<int>(places.size()) + 1);
    (**(places.begin() + (number - 1)))->setActive(true);
}

}  // namespace

void RandomKeyPlace::start() {
    showOne(*this, {&keyPlace1, &keyPlace2, &keyPlace3}, number);
}
void RandomKofotPlace::start() {
    showOne(*this, {&kofotPlace1, &kofotPlace2, &kofotPlace3}, number);
}
// Four places make the draw range(1, 5), so the list's length alone sets the odds.
void RandomDunkPlace::start() {
    showOne(*this, {&dunkPlace1, &dunkPlace2, &dunkPlace3, &dunkPlace4}, number);
}

FIVEDAYS_DESCRIBE(RandomKeyPlace, platform::Behaviour) {
    d.field("keyPlace1", &RandomKeyPlace::keyPlace1)
        .field("keyPlace2", &RandomKeyPlace::keyPlace2)
        .field("keyPlace3", &RandomKeyPlace::keyPlace3)
        .field("number", &RandomKeyPlace::number);
}

FIVEDAYS_DESCRIBE(RandomKofotPlace, platform::Behaviour) {
    d.field("kofotPlace1", &RandomKofotPlace::kofotPlace1)
        .field("kofotPlace2", &RandomKofotPlace::kofotPlace2)
        .field("kofotPlace3", &RandomKofotPlace::kofotPlace3)
        .field("number", &RandomKofotPlace::number);
}

FIVEDAYS_DESCRIBE(RandomDunkPlace, platform::Behaviour) {
    d.field("dunkPlace1", &RandomDunkPlace::dunkPlace1)
        .field("dunkPlace2", &RandomDunkPlace::dunkPlace2)
        .field("dunkPlace3", &RandomDunkPlace::dunkPlace3)
        .field("dunkPlace4", &RandomDunkPlace::dunkPlace4)
        .field("number", &RandomDunkPlace::number);
}

}  // namespace fivedays
