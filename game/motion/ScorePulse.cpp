/*
 * Runs the label's swell as a single coroutine that derives its scale from the time elapsed. Awake
 * has to come first, since Pulse and Swell use the rect it finds without a check.
 */
#include "game/motion/ScorePulse.h"

#include <cassert>

#include "engine/Engine.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"

namespace game {

void ScorePulse::Awake() {
    rect_ = GetComponent<engine::RectTransform>();
    assert(rect_ != nullptr && "the pulsing score needs a place on the canvas");
    rect_->SetPivotInPlace({0.5f, 0.5f});
}

void ScorePulse::Pulse() {
    // Two swells at once would both write the scale.
    StopCoroutine(pulse_);
    if (MotionPreference::IsReduced(engine().prefs())) {
        rect_->SetLocalScale({1, 1});
        return;
    }
    pulse_ = StartCoroutine(Swell());
}

engine::Routine ScorePulse::Swell() {
    float elapsed = 0;
    for (;;) {
        const float t = Easing::Progress(elapsed, kSeconds);
        const float s = Easing::Bump(t, kPeak);
        rect_->SetLocalScale({s, s});
        // Tested after the scale is set, so the last write is exactly 1.
        if (t >= 1) {
            co_return;
        }
        co_await engine::NextGameFrame{};
        elapsed += static_cast<float>(engine().time().deltaTime);
    }
}

}  // namespace game
