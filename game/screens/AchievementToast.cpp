/*
 * Each frame, Update takes the toast at the front of the platform's queue and turns its start time
 * into an age. That age decides whether the toast is dropped or posed, so the component itself
 * remembers only the id whose caption is set.
 */
#include "game/screens/AchievementToast.h"

#include <cassert>

#include "engine/Engine.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/services/AchievementList.h"
#include "game/services/GameServicesScreens.h"

namespace game {

void AchievementToast::Awake() {
    assert(toast != nullptr && plate != nullptr && text != nullptr &&
           "the scene leaves a part of the achievement toast unset");
    // Pose scales about the pivot, so a centred one makes the plate grow from its middle.
    plate->SetPivotInPlace({0.5f, 0.5f});
    toast->SetActive(false);
}

std::string AchievementToast::Caption(const std::string& id) {
    const char* nameKey = AchievementList::NameKey(id);
    // An id without a name key or translation is shown as it stands.
    const std::string name =
        nameKey != nullptr ? GameMultiLang::GetTraduction(nameKey).value_or(id) : id;
    return GameMultiLang::GetTraduction("ACHIEVEMENT_UNLOCKED").value_or("") + " " + name;
}

void AchievementToast::Update() {
    GameServicesScreens* services = LeaderboardScreen::Platform(engine());
    GameServicesScreens::Toast* front = services != nullptr ? services->FrontToast() : nullptr;
    if (front == nullptr) {
        Hide();
        return;
    }
    const double now = engine().time().unscaledTime;
    // A negative start means not yet on screen, so time spent waiting in the queue does not count.
    if (front->since < 0) {
        front->since = now;
    }
    const double age = now - front->since;
    if (age >= kSeconds) {
        services->DropFrontToast();  // the next one comes in the next frame
        Hide();
        return;
    }
    if (shownId_ != front->id) {
        shownId_ = front->id;
        text->SetText(Caption(front->id));
    }
    toast->SetActive(true);
    Pose(age);
    engine().WakeNextFrame();  // it moves, then leaves by the clock
}

void AchievementToast::Hide() {
    // Forgetting the id makes the next toast build its caption afresh, even for the same
    // achievement.
    shownId_.clear();
    toast->SetActive(false);
}

// Grows in with a slight bounce, stays, then fades out.
void AchievementToast::Pose(double age) {
    if (MotionPreference::IsReduced(engine().prefs())) {
        plate->SetLocalScale({1, 1});
        plate->SetAlpha(1);
        return;
    }
    const float grown = Easing::Progress(static_cast<float>(age), static_cast<float>(kGrowSeconds));
    const float s = Easing::Grow(grown, kGrowFrom, 0.05f);
    plate->SetLocalScale({s, s});
    const double fadeStart = kGrowSeconds + kStaySeconds;
    const float fading =
        age <= fadeStart ? 0 : static_cast<float>((age - fadeStart) / kFadeSeconds);
    // Opacity is full once growth reaches 0.5; fading starts at 2.7 s, so at 2.9 s it is about
    // half.
    plate->SetAlpha(Easing::Clamp01(grown * 2) * (1 - Easing::Clamp01(fading)));
}

}  // namespace game
