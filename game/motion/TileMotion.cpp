/*
 * Drives the plate's scale and alpha as two separate channels: Pop and Grow share one routine
 * handle, while FadeIn, Hide and Show share the other. Each call first stops what runs on its own
 * channel, so the latest request wins and a grow can go on while the plate fades. Awake must have
 * found the plate before any of them is called.
 */
#include "game/motion/TileMotion.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"

namespace game {

void TileMotion::Awake() {
    engine::GameObject* cell = gameObject().FindChild("NumberCell");
    assert(cell != nullptr && "a moving tile needs its plate, the child named NumberCell");
    plate_ = cell->GetComponent<engine::RectTransform>();
    assert(plate_ != nullptr);
    // Pops and grows keep the plate's centre in place.
    plate_->SetPivotInPlace({0.5f, 0.5f});
}

bool TileMotion::Reduced() const {
    return MotionPreference::IsReduced(engine().prefs());
}

void TileMotion::Pop() {
    StopCoroutine(scaling_);
    if (Reduced()) {
        plate_->SetLocalScale({1, 1});
        return;
    }
    scaling_ = StartCoroutine(Scale(Curve::Pop, kPopSeconds));
}

void TileMotion::Grow() {
    StopCoroutine(scaling_);
    if (Reduced()) {
        // Full size is written outright, as a stopped routine leaves the scale at its last step.
        plate_->SetLocalScale({1, 1});
        return;
    }
    scaling_ = StartCoroutine(Scale(Curve::Grow, kGrowSeconds));
}

void TileMotion::FadeIn() {
    StopCoroutine(fading_);
    if (Reduced()) {
        plate_->SetAlpha(1);
        return;
    }
    fading_ = StartCoroutine(Fade(kFadeSeconds));
}

void TileMotion::Hide() {
    // A fade left running would raise the alpha again on its next step and undo the hiding.
    StopCoroutine(fading_);
    plate_->SetAlpha(0);
}

void TileMotion::Show() {
    StopCoroutine(fading_);
    plate_->SetAlpha(1);
}

// One step per frame, by the scaled length of the frame: nothing moves while paused, and the
// last step lands exactly on full size.
engine::Routine TileMotion::Scale(Curve curve, float seconds) {
    float elapsed = 0;
    for (;;) {
        // Halfway through a pop t is 0.5 and the scale 1.18; halfway through a grow the eased
        // fraction is 0.75, which gives 0.825 plus about 0.04 of overshoot.
        const float t = Easing::Progress(elapsed, seconds);
        const float s = curve == Curve::Pop ? Easing::Bump(t, kPopPeak)
                                            : Easing::Grow(t, kGrowFrom, kGrowOvershoot);
        plate_->SetLocalScale({s, s});
        if (t >= 1) {
            co_return;
        }
        co_await engine::NextGameFrame{};
        elapsed += static_cast<float>(engine().time().deltaTime);
    }
}

engine::Routine TileMotion::Fade(float seconds) {
    float elapsed = 0;
    for (;;) {
        const float t = Easing::Progress(elapsed, seconds);
        plate_->SetAlpha(t);
        if (t >= 1) {
            co_return;
        }
        co_await engine::NextGameFrame{};
        elapsed += static_cast<float>(engine().time().deltaTime);
    }
}

}  // namespace game
