#pragma once
// The primary pointer between two frames: a press or a release that happens between frames is
// kept until the next frame samples it, so no click is lost however short. Backends feed it
// (mouse, finger, a test's script, the built-in player) and the engine samples it.

#include "engine/Input.h"

namespace engine {

class PointerLatch : public InputSource {
  public:
    void Press(Vec2 at) {
        position_ = at;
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
    void PressBack() { back_ = true; }
    bool isDown() const { return down_; }
    Vec2 position() const { return position_; }

    void Sample(InputState& state) override {
        state.pointerPressed = pressed_;
        state.pointerHeld = down_;
        state.pointerReleased = released_;
        state.pointerPosition = position_;
        state.backPressed = back_;
        pressed_ = released_ = back_ = false;
    }

  private:
    Vec2 position_;
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool back_ = false;
};

}  // namespace engine
