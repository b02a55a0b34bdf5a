#pragma once
#include "platform/scene/component.hpp"

namespace platform::ui {

// Something drawn on a canvas (Image, Text). Its drawn colour is `color` times the cross-fade
// multiplier times the alpha of the canvas groups above it.
//
// Cross-fades drive the multiplier, not `color`: each call starts from the multiplier's current
// value and reaches the target after the full duration (so a fade issued every frame closes in
// gradually), in scaled game time unless told to ignore the time scale. A new call replaces the
// running fade. A fade issued on a switched-off object completes at once; deactivating the
// object stops a running fade where it is.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void crossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    // The multiplier the fades drive (white, opaque by default) and its alpha.
    const Color& fadeMultiplier() const { return multiplier_; }
    float fadeAlpha() const { return multiplier_.a; }
    // Set the multiplier directly; a running fade stops.
    void setFadeMultiplier(const Color& c);
    void setFadeAlpha(float alpha);
    bool isFading() const { return fade_.running; }

    // `color` times the multiplier, before canvas groups.
    Color drawColor() const;

    // Advances a running fade; called by the interface each frame.
    void advanceFade(float scaledDelta, float unscaledDelta);
    void onObjectDeactivated() override { fade_.running = false; }

private:
    struct Fade {
        Color from, to;
        float elapsed = 0, duration = 0;
        bool ignoreTimeScale = false, useRGB = true, useAlpha = true, running = false;
    };
    void applyFade(float t);

    Color multiplier_{1, 1, 1, 1};
    Fade fade_;
};

}  // namespace platform::ui
