#pragma once
// The curves motion follows, as functions of the fraction of the animation done (0 to 1).
// Each lands exactly on its end value at 1, so a finished animation leaves nothing half done.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

class Easing {
  public:
    static float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
    // The fraction of an animation of `seconds` done after `elapsed`; exactly 1 once it is
    // over, even when the frames' lengths add up to a hair less than it.
    static float Progress(float elapsed, float seconds) {
        constexpr float kSlack = 1e-4f;
        if (seconds <= 0 || elapsed + kSlack >= seconds) {
            return 1;
        }
        return Clamp01(elapsed / seconds);
    }
    // Fast at first, settling gently: slides and rises.
    static float EaseOut(float t) {
        t = Clamp01(t);
        return 1 - (1 - t) * (1 - t);
    }
    // Up to `peak` halfway and back to 1 at the end: a pop or a pulse.
    static float Bump(float t, float peak) {
        t = Clamp01(t);
        if (t >= 1) {
            return 1;
        }
        return 1 + (peak - 1) * std::sin(std::numbers::pi_v<float> * t);
    }
    // From `from` to 1, passing `overshoot` above 1 on the way: a grow that lands with a
    // little bounce (overshoot 0 for none).
    static float Grow(float t, float from, float overshoot) {
        t = Clamp01(t);
        if (t >= 1) {
            return 1;
        }
        const float eased = EaseOut(t);
        return from + (1 - from) * eased + overshoot * std::sin(std::numbers::pi_v<float> * eased);
    }
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};

}  // namespace game
