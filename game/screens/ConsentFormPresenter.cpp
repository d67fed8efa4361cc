#include "game/screens/ConsentFormPresenter.h"

#include <cassert>

#include "engine/Engine.h"
#include "game/flow/GameManager.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/motion/Tween.h"

namespace game {

ConsentScreen* ConsentFormPresenter::service() const {
    return engine().services().Find<ConsentScreen>();
}

void ConsentFormPresenter::Awake() {
    assert(form != nullptr && plate != nullptr && "the scene leaves a part of the form unset");
    plate->SetPivotInPlace({0.5f, 0.5f});
    form->SetActive(false);
    ConsentScreen* screen = service();
    if (screen == nullptr) {
        return;
    }
    // A form already on screen before this scene stays as it was; one that comes back with this
    // scene grows in.
    seen_ = screen->FormsShown();
    screen->SceneStarted(GameManager::isRestart);
    if (screen->FormOnScreen() && seen_ == screen->FormsShown()) {
        form->SetActive(true);
        Pose(1);
    }
}

void ConsentFormPresenter::Update() {
    ConsentScreen* screen = service();
    if (screen == nullptr) {
        return;
    }
    screen->DeliverPending();
    if (Shows() && !leaving_ && engine().input().KeyDown(engine::Key::Back)) {
        Close();
    }
    Follow(*screen);
    if (screen->HasPending()) {
        engine().WakeNextFrame();  // the answers come in a later frame
    }
}

void ConsentFormPresenter::Agree() {
    if (ConsentScreen* screen = service()) {
        screen->Agree();
        Follow(*screen);
    }
}

void ConsentFormPresenter::Disagree() {
    if (ConsentScreen* screen = service()) {
        screen->Disagree();
        Follow(*screen);
    }
}

void ConsentFormPresenter::Close() {
    if (ConsentScreen* screen = service()) {
        screen->Dismiss();
        Follow(*screen);
    }
}

// Brings the widgets in line with what the service says is on screen (most frames: nothing to
// do, and the motion setting is not read).
void ConsentFormPresenter::Follow(const ConsentScreen& screen) {
    if (screen.FormOnScreen() && seen_ != screen.FormsShown()) {
        seen_ = screen.FormsShown();
        StopCoroutine(moving_);
        leaving_ = false;
        form->SetActive(true);
        engine().MarkVisualChange();
        if (MotionPreference::IsReduced(engine().prefs())) {
            Pose(1);
            return;
        }
        moving_ = StartCoroutine(Grow());
        return;
    }
    if (!screen.FormOnScreen() && Shows() && !leaving_) {
        StopCoroutine(moving_);
        if (MotionPreference::IsReduced(engine().prefs())) {
            form->SetActive(false);
            return;
        }
        leaving_ = true;
        moving_ = StartCoroutine(Shrink());
    }
}

// The plate at `t` of the way in: it grows from a little smaller with a slight overshoot and
// turns opaque.
void ConsentFormPresenter::Pose(float t) {
    const float s = Easing::Grow(t, kGrowFrom, kOvershoot);
    plate->SetLocalScale({s, s});
    // Opaque from halfway on: t = 0.25 gives alpha 0.5 and t = 0.5 already gives 1.
    plate->SetAlpha(Easing::Clamp01(t * 2));
}

engine::Routine ConsentFormPresenter::Grow() {
    return Tween::Run(engine(), kGrowSeconds, Tween::Clock::Real, [this](float t) { Pose(t); });
}

engine::Routine ConsentFormPresenter::Shrink() {
    return Tween::Run(
        engine(), kShrinkSeconds, Tween::Clock::Real,
        [this](float t) {
            const float s = Easing::Lerp(1, kGrowFrom, Easing::EaseOut(t));
            plate->SetLocalScale({s, s});
            plate->SetAlpha(1 - t);
        },
        [this] {
            form->SetActive(false);
            leaving_ = false;
        });
}

}  // namespace game
