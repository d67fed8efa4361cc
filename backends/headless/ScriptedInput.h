#pragma once
// Input for the headless backend: a test or the built-in player says what the pointer does,
// and the next frame samples it exactly like real mouse or touch input.

#include "engine/Input.h"

namespace headless {

class ScriptedInput : public engine::InputSource {
  public:
    void Press(engine::Vec2 at) {
        position_ = at;
        down_ = true;
        pressed_ = true;
    }
    void MoveTo(engine::Vec2 to) { position_ = to; }
    void Release() {
        if (down_) {
            down_ = false;
            released_ = true;
        }
    }
    void PressBack() { back_ = true; }
    bool isDown() const { return down_; }
    engine::Vec2 position() const { return position_; }

    void Sample(engine::InputState& state) override {
        state.pointerPressed = pressed_;
        state.pointerHeld = down_;
        state.pointerReleased = released_;
        state.pointerPosition = position_;
        state.backPressed = back_;
        pressed_ = released_ = back_ = false;
    }

  private:
    engine::Vec2 position_;
    bool down_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool back_ = false;
};

}  // namespace headless
