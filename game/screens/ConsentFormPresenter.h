#pragma once
// Draws the desktop's consent form from the consent service and hands the player's answers
// back to it. The service holds what is on screen, so the form stays through a scene reload; the
// scene builder puts one presenter in every scene. A form that comes on screen grows in (at once
// with reduced motion, or when it was already there before the reload) and shrinks out when it
// goes; both on real time, since the form is not the game's business and may show while game
// time stands still. While it shows it takes every tap and Escape closes it without an answer.
// The presenter also hands out the service's callbacks once per frame.

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ConsentScreen.h"

namespace game {

class ConsentFormPresenter : public engine::Component {
  public:
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kGrowFrom = 0.6f;
    static constexpr float kOvershoot = 0.05f;

    // Set by the scene: the whole form (a shade over the canvas that takes every tap) and the
    // plate in it that grows.
    engine::GameObject* form = nullptr;
    engine::RectTransform* plate = nullptr;

    // The form's controls.
    void Agree();
    void Disagree();
    void Close();
    // On screen, shrinking out included; Leaving while it shrinks out after an answer.
    bool Shows() const { return form != nullptr && form->activeSelf(); }
    bool Leaving() const { return leaving_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // The form the app (or a test) installed on the engine (ConsentScreen); none: nothing shows.
    ConsentScreen* service() const;
    void Follow(const ConsentScreen& screen);
    void Pose(float t);
    engine::Routine Grow();
    engine::Routine Shrink();

    std::uint64_t seen_ = 0;
    engine::RoutineHandle moving_;
    bool leaving_ = false;
};

}  // namespace game
