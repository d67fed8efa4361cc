#include "game/screens/ToggleDayNight.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"

namespace game {

// Night is shown with the toggle off. Any other stored value leaves the toggle as the scene
// made it (on, for day). Switching it off here tells nobody, as there is nothing to store:
// the store already reads night.
void ToggleDayNight::Start() {
    const int value = engine().prefs().GetInt(DayNight::DAYNIGHTDOVANTA, DayNight::kNight);
    myToggle = GetComponent<engine::Toggle>();
    assert(myToggle != nullptr && "the theme toggle object has no Toggle");
    if (value == DayNight::kNight) {
        myToggle->SetIsOnWithoutNotify(false);
        dayNight().CheckGameMode(DayNight::kNight);
    }
    ShowMark(myToggle->isOn());
}

void ToggleDayNight::ShowMark(bool day) {
    if (dayMark != nullptr) {
        dayMark->SetActive(day);
    }
    if (nightMark != nullptr) {
        nightMark->SetActive(!day);
    }
}

void ToggleDayNight::ToggleDayNightValueChange(bool value) {
    engine().prefs().SetInt(DayNight::DAYNIGHTDOVANTA, value ? DayNight::kDay : DayNight::kNight);
    ShowMark(value);
    if (value) {
        dayNight().Day();
    } else {
        dayNight().Night();
    }
    engine().prefs().Save();
}

DayNight& ToggleDayNight::dayNight() const {
    auto* found = scene().FindObjectOfType<DayNight>();
    assert(found != nullptr && "the scene has no DayNight");
    return *found;
}

}  // namespace game
