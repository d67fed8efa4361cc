#pragma once
// The score label's pulse on a new score: it swells a little and settles back, around its
// centre, in a quarter of a second of scaled time. The scene binds the label's "NewScore"
// state to Pulse. Nothing with reduced motion.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScorePulse : public engine::Component {
  public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kPeak = 1.2f;

    void Pulse();

  protected:
    void Awake() override;

  private:
    engine::Routine Swell();

    engine::RectTransform* rect_ = nullptr;
    engine::RoutineHandle pulse_;
};

}  // namespace game
