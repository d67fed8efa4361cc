#pragma once
// The motion of one cell's plate (the "NumberCell" child of a tile, with its numeral): a pop
// when the cell takes a merged value, a grow when a new tile comes in, a fade when the entry
// marker arrives, and hiding while a copy of its tile slides in above it. The scene binds the
// tile's "Merge" and "Appear" triggers to Pop and Grow. All of it runs on scaled time, so a
// pause freezes it; with reduced motion every change is instant.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TileMotion : public engine::Component {
  public:
    static constexpr float kPopSeconds = 0.12f;
    static constexpr float kPopPeak = 1.18f;
    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kGrowFrom = 0.3f;
    static constexpr float kGrowOvershoot = 0.06f;
    static constexpr float kFadeSeconds = 0.1f;

    void Pop();
    void Grow();
    void FadeIn();
    // While a sliding copy of its tile is on the way, the cell shows nothing of its own.
    void Hide();
    void Show();

    engine::RectTransform* plate() const { return plate_; }
    // A pop, grow or fade is under way.
    bool IsMoving() const { return scaling_.IsRunning() || fading_.IsRunning(); }

  protected:
    void Awake() override;

  private:
    enum class Curve { Pop, Grow };
    engine::Routine Scale(Curve curve, float seconds);
    engine::Routine Fade(float seconds);
    bool Reduced() const;

    engine::RectTransform* plate_ = nullptr;
    engine::RoutineHandle scaling_;
    engine::RoutineHandle fading_;
};

}  // namespace game
