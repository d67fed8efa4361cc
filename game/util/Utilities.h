#pragma once
// Small shared operations with no state of their own: the button click, a wait in real time,
// a scene change, a shuffled list of indices, and keeping a point in time in the preferences.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "game/util/DateTime.h"

namespace engine {
class Engine;
}

namespace game {

class Utilities {
  public:
    // Plays the sound manager's button record with its usual settings.
    static void ButtonClickSound();
    // Ends once `time` real seconds have passed since its first step, even while the game's
    // time is stopped; 0 or less ends at once. Start it on a component and wait on it.
    static engine::Routine CRWaitForRealSeconds(engine::Engine& engine, float time);
    // Loads that scene in place of the current one, at the start of the next frame.
    static void GoToScene(engine::Engine& engine, std::string_view sceneName);
    // 0 … length-1 in an order drawn from the engine's random source, every order alike.
    static std::vector<std::int32_t> GenerateShuffleIndices(engine::Engine& engine,
                                                            std::int32_t length);
    // Writes `time` in its binary form, as decimal text, under `ppkey`, and saves at once.
    static void StoreTime(engine::Engine& engine, std::string_view ppkey, const DateTime& time);
    // What StoreTime wrote under `ppkey`, or `defaultTime` when nothing was.
    static DateTime GetTime(engine::Engine& engine, std::string_view ppkey,
                            const DateTime& defaultTime);
};

}  // namespace game
