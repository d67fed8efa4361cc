#pragma once
// Turns the pointer into clicks on the canvas: a press and a release on the same control (a
// Button or a Toggle) click it. The topmost widget under the pointer that takes presses (a
// control, or an image marked as a pointer target, such as a panel's background) decides, so a
// panel keeps clicks from the controls behind it. One per scene, created before the screens.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"

namespace engine {

class UiEventSystem : public Component {
  public:
    // The topmost object under `point` that takes presses, or nullptr.
    GameObject* HitTest(Vec2 point);

  protected:
    void Update() override;

  private:
    static bool Click(GameObject& object);
    GameObject* pressed_ = nullptr;
    Ref<GameObject> pressedRef_;
};

}  // namespace engine
