#pragma once
// Mouse and touch as the game's primary pointer (the left button or the first finger), and the
// game's keys (Escape as the back key, the arrows, A, D, Space, P, Enter, 1 to 3). Positions are
// turned into canvas pixels. The built-in player can drive the same pointer.

#include <SDL.h>

#include <functional>

#include "engine/PointerLatch.h"

namespace sdl {

class SdlInput : public engine::PointerLatch {
  public:
    // Maps a window position (SDL's window coordinates) to the canvas.
    using ToCanvas = std::function<engine::Vec2(float windowX, float windowY)>;

    explicit SdlInput(ToCanvas toCanvas) : toCanvas_(std::move(toCanvas)) {}

    // Feeds one SDL event; returns true when it was input for the game.
    bool Handle(const SDL_Event& event, int windowW, int windowH);

  private:
    bool HandleKey(const SDL_KeyboardEvent& key);

    ToCanvas toCanvas_;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace sdl
