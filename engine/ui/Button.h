#pragma once
// A control that runs its click actions when pressed and released on it (or clicked in code).

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Button : public Component {
  public:
    bool interactable = true;

    void AddListener(std::function<void()> action) { onClick_.push_back(std::move(action)); }
    // Runs every click action, in the order they were added, if the button is usable now.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) {
            return false;
        }
        auto actions = onClick_;  // an action may reload the scene or add listeners
        for (auto& action : actions) {
            action();
        }
        return true;
    }
    std::size_t ListenerCount() const { return onClick_.size(); }

  private:
    std::vector<std::function<void()>> onClick_;
};

}  // namespace engine
