#pragma once
// Input as the game sees it: sampled once at the start of every frame. The primary pointer is
// the mouse's left button or the first finger; positions are canvas pixels (origin top-left).
// Keys are counted by how many times each went down since the last frame (a held key's repeats
// do not count), so two quick taps between frames are two presses.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Vec2.h"

namespace engine {

// The keys a game can ask about. Back is the phone's back key and the desktop's Escape; Enter is
// either Enter key; One, Two and Three are the digit keys 1 to 3 (and the keypad's); Up and Down
// are the arrows.
enum class Key : std::uint8_t {
    Back,
    Left,
    Right,
    A,
    D,
    Space,
    P,
    Enter,
    One,
    Two,
    Three,
    Up,
    Down
};
inline constexpr std::size_t kKeyCount = 13;

struct InputState {
    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;      // is down (includes the frame of the press)
    bool pointerReleased = false;  // went up this frame
    Vec2 pointerPosition;
    // Where the pointer went down, in the frame it did: a quick flick can go down, move and
    // come up between two frames, and its way starts here, not at `pointerPosition`.
    Vec2 pressPosition;
    std::array<std::uint8_t, kKeyCount> keyPresses{};  // went down this many times this frame

    bool KeyDown(Key key) const { return KeyPresses(key) > 0; }
    int KeyPresses(Key key) const { return keyPresses[static_cast<std::size_t>(key)]; }
};

// A backend's source of input; Sample fills the state for the frame about to run.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void Sample(InputState& state) = 0;
};

}  // namespace engine
