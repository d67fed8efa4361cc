#pragma once
// A motion over a fixed time as a timed routine: `pose(t)` once a frame with the fraction done
// (0 when it starts, exactly 1 on its last frame), then `done()`. It steps by the frame's scaled
// length, so it stands still while the game is paused, or by its real length for what shows
// over a paused game. The grows, fades, slides and pulses of the screens and the board use it.

#include <functional>

#include "engine/Routine.h"

namespace engine {
class Engine;
}

namespace game {

class Tween {
  public:
    enum class Clock { Scaled, Real };

    static engine::Routine Run(engine::Engine& engine, float seconds, Clock clock,
                               std::function<void(float)> pose, std::function<void()> done = {});
};

}  // namespace game
