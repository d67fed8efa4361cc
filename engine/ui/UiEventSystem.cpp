#include "engine/ui/UiEventSystem.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

bool TakesPresses(const GameObject& object) {
    // A button with interactable off still counts, so it covers what lies behind it though Click
    // refuses.
    if (const auto* b = object.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) {
        return true;
    }
    if (const auto* t = object.GetComponent<Toggle>(); t != nullptr && t->isActiveAndEnabled()) {
        return true;
    }
    const auto* image = object.GetComponent<Image>();
    return image != nullptr && image->enabled() && image->raycastTarget;
}

// Told of the shown widgets in drawing order as the layout places them: the last hit is the
// one drawn on top.
class Hit final : public LayoutVisitor {
  public:
    explicit Hit(Vec2 point) : point_(point) {}
    GameObject* found() const { return found_; }

    void LaidOut(GameObject& object, const RectTransform& transform) override {
        // The cheap test first: most widgets are nowhere near the pointer.
        if (transform.rect().Contains(point_) && TakesPresses(object)) {
            found_ = &object;
        }
    }

  private:
    Vec2 point_;
    GameObject* found_ = nullptr;
};

}  // namespace

GameObject* UiEventSystem::HitTest(Vec2 point) {
    const Vec2 size = engine().screenSize();
    Hit hit(point);
    LayoutScene(scene(), {0, 0, size.x, size.y}, hit);
    return hit.found();
}

bool UiEventSystem::Click(GameObject& object) {
    // With both controls on one object, the Toggle is never tried, even if the button refuses.
    if (auto* button = object.GetComponent<Button>()) {
        return button->Click();
    }
    if (auto* toggle = object.GetComponent<Toggle>()) {
        return toggle->Click();
    }
    return false;
}

void UiEventSystem::Update() {
    const InputState& input = engine().input();
    if (input.pointerPressed) {
        pressed_ = HitTest(input.pointerPosition);
        pressedRef_ = pressed_;
    }
    if (!input.pointerReleased) {
        return;
    }
    // A press that hit nothing clicks nothing, wherever it is let go.
    GameObject* released = pressed_ != nullptr ? HitTest(input.pointerPosition) : nullptr;
    if (released != nullptr && released == pressed_ && pressedRef_) {
        Click(*released);
    }
    pressed_ = nullptr;
    pressedRef_.reset();
}

}  // namespace engine
