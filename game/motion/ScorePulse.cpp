#include "game/motion/ScorePulse.h"

#include <cassert>

#include "engine/Engine.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/motion/Tween.h"

namespace game {

void ScorePulse::Awake() {
    rect_ = GetComponent<engine::RectTransform>();
    assert(rect_ != nullptr && "the pulsing score needs a place on the canvas");
    rect_->SetPivotInPlace({0.5f, 0.5f});
}

void ScorePulse::Pulse() {
    StopCoroutine(pulse_);
    if (MotionPreference::IsReduced(engine().prefs())) {
        rect_->SetLocalScale({1, 1});
        return;
    }
    pulse_ = StartCoroutine(Swell());
}

engine::Routine ScorePulse::Swell() {
    return Tween::Run(engine(), kSeconds, Tween::Clock::Scaled, [this](float t) {
        const float s = Easing::Bump(t, kPeak);
        rect_->SetLocalScale({s, s});
    });
}

}  // namespace game
