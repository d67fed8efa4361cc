#pragma once
// The wall clock, for what the game times in hours rather than frames (an app-open ad expires
// four hours after it loaded). The game never reads the system's clock itself: the app installs
// one on the engine (the desktop's is SystemWallClock), and a test its own or none.

#include <chrono>

namespace game {

class WallClock {
  public:
    virtual ~WallClock() = default;
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

}  // namespace game
