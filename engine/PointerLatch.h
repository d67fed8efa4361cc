#pragma once
// The primary pointer and the keys between two frames: a press or a release that happens between
// frames is kept until the next frame samples it, so no click and no key press is lost however
// short. Backends feed it (mouse, finger, keyboard, a test's script, the built-in player) and the
// engine samples it.

#include <limits>

#include "engine/Input.h"

namespace engine {

class PointerLatch : public InputSource {
  public:
    void Press(Vec2 at) {
        position_ = at;
        pressPosition_ = at;
        down_ = true;
        pressed_ = true;
    }
    void MoveTo(Vec2 to) { position_ = to; }
    void Release() {
        if (down_) {
            down_ = false;
            released_ = true;
        }
    }
    void PressKey(Key key) {
        std::uint8_t& count = keys_[static_cast<std::size_t>(key)];
        if (count < std::numeric_limits<std::uint8_t>::max()) {
            ++count;
        }
    }
    void PressBack() { PressKey(Key::Back); }
    bool isDown() const { return down_; }
    Vec2 position() const { return position_; }

    void Sample(InputState& state) override {
        state.pointerPressed = pressed_;
        state.pointerHeld = down_;
        state.pointerReleased = released_;
        state.pointerPosition = position_;
        state.pressPosition = pressed_ ? pressPosition_ : position_;
        state.keyPresses = keys_;
        pressed_ = released_ = false;
        keys_.fill(0);
    }

  private:
    Vec2 position_;
    Vec2 pressPosition_;
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::array<std::uint8_t, kKeyCount> keys_{};
};

}  // namespace engine
