#pragma once
// The desktop's wall clock: the system's own.

#include <chrono>

#include "game/services/WallClock.h"

namespace game {

class SystemWallClock final : public WallClock {
  public:
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace game
