#pragma once
// Input as the game sees it: sampled once at the start of every frame. The primary pointer is
// the mouse's left button or the first finger; positions are canvas pixels (origin top-left).

#include <cstdint>

#include "engine/Vec2.h"

namespace engine {

enum class Key : std::uint8_t { Back };

struct InputState {
    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;      // is down (includes the frame of the press)
    bool pointerReleased = false;  // went up this frame
    Vec2 pointerPosition;
    bool backPressed = false;  // the back key (Escape) went down this frame

    bool KeyDown(Key key) const { return key == Key::Back && backPressed; }
};

// A backend's source of input; Sample fills the state for the frame about to run.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Sample(InputState& state) = 0;
};

}  // namespace engine
