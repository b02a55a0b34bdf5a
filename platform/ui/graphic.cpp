/*
 * A cross-fade call records its start, target and length and enlists the graphic with the
 * UiSystem, whose animate step then calls advanceFade each frame until the fade stops running.
 * Fades write the multiplier alone, so `color` keeps its set value and drawColor combines the two.
 * Setting the multiplier directly just clears the running flag; the system drops the graphic from
 * its list on its next pass.
 */
#include "platform/ui/graphic.hpp"

#include <algorithm>

#include "platform/scene/describe.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform::ui {

namespace {
// Active by its own and its parents' flags. While a scene is being woken, objects later in the
// file do not read as active in the hierarchy yet, but a fade issued to them then must still run.
bool switchedOn(const GameObject& obj) {
    if (obj.isTemplate()) return false;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}
}  // namespace

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    crossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::crossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    fade_ = Fade{multiplier_, target, 0, duration, ignoreTimeScale, useRGB, useAlpha, true};
    // A zero duration must not reach advanceFade, which divides by it, so such a fade lands on its
    // target here.
    if (duration <= 0 || !switchedOn(gameObject())) {
        applyFade(1);
        fade_.running = false;
        return;
    }
    world().system<UiSystem>().addFading(*this);
}

void Graphic::setFadeMultiplier(const Color& c) {
    multiplier_ = c;
    fade_.running = false;
}

void Graphic::setFadeAlpha(float alpha) {
    multiplier_.a = alpha;
    fade_.running = false;
}

Color Graphic::drawColor() const {
    return {color.r * multiplier_.r, color.g * multiplier_.g, color.b * multiplier_.b, color.a * multiplier_.a};
}

void Graphic::advanceFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.running) return;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // With duration 2 and 0.5 elapsed, t is 0.25, so an alpha going from 1 to 0 reads 0.75.
    float t = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
    applyFade(t);
    if (t >= 1) fade_.running = false;
}

void Graphic::applyFade(float t) {
    // At the end the target itself is returned, so no rounding error is left in the final colour.
    auto mix = [t](float a, float b) { return t >= 1 ? b : a + (b - a) * t; };
    if (fade_.useRGB) {
        multiplier_.r = mix(fade_.from.r, fade_.to.r);
        multiplier_.g = mix(fade_.from.g, fade_.to.g);
        multiplier_.b = mix(fade_.from.b, fade_.to.b);
    }
    if (fade_.useAlpha) multiplier_.a = mix(fade_.from.a, fade_.to.a);
}

FIVEDAYS_DESCRIBE_BASE(Graphic, Component) {
    d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace platform::ui
