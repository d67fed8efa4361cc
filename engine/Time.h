#pragma once
// The engine's clocks. Game time follows the time scale (0 while paused); real time does not.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;                  // scaled game time since the program started
    double deltaTime = 0;             // scaled length of the last frame (capped, see below)
    double unscaledTime = 0;          // game time without the scale
    double unscaledDeltaTime = 0;     // real length of the last frame, capped
    double realtimeSinceStartup = 0;  // the real clock
    float timeScale = 1;              // survives scene reloads
    // Reasons that hold game time still (one bit each, named by the game): while any is set,
    // scaled time stands still whatever the scale says. The scale is left alone, so whoever
    // set it (a pause, a prompt) finds it as they left it when the hold goes.
    std::uint32_t holds = 0;
    int targetFrameRate = 30;
    std::uint64_t frameCount = 0;

    bool held() const { return holds != 0; }
    // Whether game time moves at all: neither scaled to 0 nor held.
    bool running() const { return timeScale > 0 && !held(); }
    // Takes effect for the rest of this frame too: what still runs in it sees no time pass.
    void Hold(std::uint32_t reason) {
        holds |= reason;
        deltaTime = 0;
    }
    void Release(std::uint32_t reason) { holds &= ~reason; }

    // A frame longer than this (a stall, a debugger) counts as this long.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
