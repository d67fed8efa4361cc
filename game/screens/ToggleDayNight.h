#pragma once
// Ties the theme toggle to the stored theme and to DayNight: on is day, off is night.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/screens/DayNight.h"

namespace game {

class ToggleDayNight : public engine::Component {
  public:
    engine::Toggle* myToggle = nullptr;  // the toggle on this object, found at start
    // What the toggle shows in each theme (a sun and "Day", a moon and "Night"); may be absent.
    engine::GameObject* dayMark = nullptr;
    engine::GameObject* nightMark = nullptr;

    // Bound to the toggle's value change: stores the theme, applies it and saves.
    void ToggleDayNightValueChange(bool value);

  protected:
    void Start() override;

  private:
    DayNight& dayNight() const;
    void ShowMark(bool day);
};

}  // namespace game
