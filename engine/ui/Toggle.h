#pragma once
// An on/off control. A click flips it; listeners hear of every change of value, whether it
// came from a click or from code, but not of a value set again to what it already was.

#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace engine {

class Toggle : public Component {
  public:
    bool interactable = true;
    Image* graphic = nullptr;  // shown while on (the mark inside the box), may be left out

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) {
        if (value == isOn_) {
            return;
        }
        SetIsOnWithoutNotify(value);
        auto listeners = onValueChanged_;  // a listener may reload the scene or add listeners
        for (auto& listener : listeners) {
            listener(value);
        }
    }
    // For code that shows a state it already acted on: nobody is told.
    void SetIsOnWithoutNotify(bool value) {
        if (value != isOn_) {
            isOn_ = value;
            engine().MarkVisualChange();
        }
        ShowGraphic();
    }
    void AddListener(std::function<void(bool)> listener) {
        onValueChanged_.push_back(std::move(listener));
    }
    std::size_t ListenerCount() const { return onValueChanged_.size(); }

    // What a press on it does: flips it, if it is usable now.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) {
            return false;
        }
        SetIsOn(!isOn_);
        return true;
    }

  protected:
    void Awake() override { ShowGraphic(); }

  private:
    void ShowGraphic() {
        if (graphic != nullptr) {
            graphic->SetEnabled(isOn_);
        }
    }

    bool isOn_ = true;
    std::vector<std::function<void(bool)>> onValueChanged_;
};

}  // namespace engine
