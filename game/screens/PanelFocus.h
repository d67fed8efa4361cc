#pragma once
// A keyboard focus over a panel's controls. Up and Down move it from stop to stop, in reading
// order and round the ends, a ring round the stop showing where it is; Enter presses the stop's
// control that shows (a switch is an on and an off control in one place). Nothing is focused
// until the first move, so Enter keeps its usual meaning until then.

#include <vector>

#include "engine/GameObject.h"

namespace game {

class PanelFocus {
  public:
    struct Stop {
        engine::GameObject* ring = nullptr;         // hidden while the stop has no focus
        std::vector<engine::GameObject*> controls;  // buttons or toggles, in one place
    };
    std::vector<Stop> stops;  // set by the scene

    // Down is +1, Up -1; from no focus, Down goes to the first stop and Up to the last.
    void Move(int step);
    // Presses the focused stop's control; false when nothing is focused.
    bool Press();
    void Clear();
    int focused() const { return focused_; }

  private:
    void ShowRing();

    int focused_ = -1;
};

}  // namespace game
