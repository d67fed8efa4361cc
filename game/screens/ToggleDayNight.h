#pragma once
// Ties the theme toggle to the stored theme and to DayNight: on is day, off is night.

#include "engine/Component.h"
#include "engine/ui/Toggle.h"
#include "game/screens/DayNight.h"

namespace game {

class ToggleDayNight : public engine::Component {
  public:
    engine::Toggle* myToggle = nullptr;  // the toggle on this object, found at start

    // Bound to the toggle's value change: stores the theme, applies it and saves.
    void ToggleDayNightValueChange(bool value);

  protected:
    void Start() override;

  private:
    DayNight& dayNight() const;
};

}  // namespace game
