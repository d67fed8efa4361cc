#pragma once
// A small animation controller: named states played and named triggers fired. The backend
// (or a game component) reads what was asked and animates; the game only asks.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

class Animator : public Component {
  public:
    void Play(std::string_view state) {
        state_.assign(state);
        stateStartFrame_ = engine().time().frameCount;
        ++plays_;
        engine().MarkVisualChange();
    }
    void SetTrigger(std::string_view trigger) {
        trigger_.assign(trigger);
        ++triggers_;
        engine().MarkVisualChange();
    }

    const std::string& state() const { return state_; }
    const std::string& lastTrigger() const { return trigger_; }
    std::uint64_t stateStartFrame() const { return stateStartFrame_; }
    int playCount() const { return plays_; }
    int triggerCount() const { return triggers_; }

  private:
    std::string state_;
    std::string trigger_;
    std::uint64_t stateStartFrame_ = 0;
    int plays_ = 0;
    int triggers_ = 0;
};

}  // namespace engine
