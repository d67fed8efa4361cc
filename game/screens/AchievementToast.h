#pragma once
// Draws the desktop platform's achievement toasts: each newly unlocked achievement, one after
// another, as a short note near the top of the screen ("Achievement unlocked: Reach 1000"). It
// grows in, stays a while and fades, on unscaled time (a pause does not hold it); with reduced
// motion it simply comes and goes. It takes no presses. The queue and the time the toast in
// front came on screen live in the platform, so a toast goes on across a scene reload.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class AchievementToast : public engine::Component {
  public:
    static constexpr double kGrowSeconds = 0.2;
    static constexpr double kStaySeconds = 2.5;
    static constexpr double kFadeSeconds = 0.4;
    static constexpr double kSeconds = kGrowSeconds + kStaySeconds + kFadeSeconds;
    static constexpr float kGrowFrom = 0.6f;

    // Set by the scene.
    engine::GameObject* toast = nullptr;
    engine::RectTransform* plate = nullptr;
    engine::Text* text = nullptr;

    // What the toast of `id` says in the language in use.
    static std::string Caption(const std::string& id);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Hide();
    void Pose(double age);

    std::string shownId_;
};

}  // namespace game
