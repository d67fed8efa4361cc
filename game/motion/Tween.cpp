/*
 * Poses first and waits afterwards, so a length of zero or less makes one call, pose(1), and goes
 * straight on to done. The chosen clock decides both what the routine waits for and which frame
 * length it adds.
 */
#include "game/motion/Tween.h"

#include <utility>

#include "engine/Engine.h"
#include "game/motion/Easing.h"

namespace game {

// The callables are held by value, so they outlive the waits; the engine is only referenced.
engine::Routine Tween::Run(engine::Engine& engine, float seconds, Clock clock,
                           std::function<void(float)> pose, std::function<void()> done) {
    float elapsed = 0;
    for (;;) {
        const float t = Easing::Progress(elapsed, seconds);
        pose(t);
        if (t >= 1) {
            break;
        }
        if (clock == Clock::Scaled) {
            co_await engine::NextGameFrame{};  // sleeps while game time stands still
        } else {
            co_await engine::NextFrame{};
        }
        const double step =
            clock == Clock::Scaled ? engine.time().deltaTime : engine.time().unscaledDeltaTime;
        elapsed += static_cast<float>(step);
    }
    if (done) {
        done();
    }
}

}  // namespace game
