#pragma once
// A chooser of one entry from a list. Listeners hear of every change of the chosen position,
// whether it came from a pick or from code, but not of a position set again to what it was.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"

namespace engine {

class Dropdown : public Component {
  public:
    std::vector<std::string> options;  // the entries shown, in order

    int value() const { return value_; }
    // Chooses entry `value` (kept within the entries) and tells the listeners if it moved.
    void SetValue(int value) {
        const int previous = value_;
        SetValueWithoutNotify(value);
        if (value_ == previous) {
            return;
        }
        auto listeners = onValueChanged_;  // a listener may reload the scene or add listeners
        for (auto& listener : listeners) {
            listener(value_);
        }
    }
    // For code that shows a choice it already acted on: nobody is told.
    void SetValueWithoutNotify(int value) {
        const int clamped = Clamp(value);
        if (clamped == value_) {
            return;
        }
        value_ = clamped;
        engine().MarkVisualChange();
    }
    void AddListener(std::function<void(int)> listener) {
        onValueChanged_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { onValueChanged_.clear(); }
    std::size_t ListenerCount() const { return onValueChanged_.size(); }

  private:
    // A position from outside (a stored preference, say) may lie past the entries.
    int Clamp(int value) const {
        const int last = std::max(0, static_cast<int>(options.size()) - 1);
        return std::clamp(value, 0, last);
    }

    int value_ = 0;
    std::vector<std::function<void(int)>> onValueChanged_;
};

}  // namespace engine
