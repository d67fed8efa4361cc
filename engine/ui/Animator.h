#pragma once
// A small animation controller: named states played and named triggers fired. The game asks
// for a state or a trigger; what it looks like is bound in the scene, which hands the
// controller an action for each name it animates (OnState, OnTrigger). A name without an action
// is only recorded.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

class Animator : public Component {
  public:
    using Action = std::function<void()>;

    void Play(std::string_view state) {
        state_.assign(state);
        stateStartFrame_ = engine().time().frameCount;
        ++plays_;
        engine().MarkVisualChange();
        Run(stateActions_, state);
    }
    void SetTrigger(std::string_view trigger) {
        trigger_.assign(trigger);
        ++triggers_;
        engine().MarkVisualChange();
        Run(triggerActions_, trigger);
    }

    // What playing a state or firing a trigger does; set by the scene.
    void OnState(std::string name, Action action) {
        stateActions_.emplace_back(std::move(name), std::move(action));
    }
    void OnTrigger(std::string name, Action action) {
        triggerActions_.emplace_back(std::move(name), std::move(action));
    }

    const std::string& state() const { return state_; }
    const std::string& lastTrigger() const { return trigger_; }
    std::uint64_t stateStartFrame() const { return stateStartFrame_; }
    int playCount() const { return plays_; }
    int triggerCount() const { return triggers_; }

  private:
    using Bindings = std::vector<std::pair<std::string, Action>>;
    static void Run(const Bindings& bindings, std::string_view name) {
        for (const auto& [bound, action] : bindings) {
            if (bound == name) {
                action();
            }
        }
    }

    std::string state_;
    std::string trigger_;
    std::uint64_t stateStartFrame_ = 0;
    int plays_ = 0;
    int triggers_ = 0;
    Bindings stateActions_;
    Bindings triggerActions_;
};

}  // namespace engine
