#pragma once
// The desktop services' answers: queued when asked for, handed out by the next delivery after
// the one that follows (the services deliver once per frame), so an answer never comes in the
// frame that asked for it, even when it was asked for before that frame's delivery.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace game {

class NextFrameQueue {
  public:
    void Push(std::function<void()> answer) { pending_.push_back(std::move(answer)); }

    // Hands out what was queued before the previous delivery.
    void Deliver() {
        std::vector<std::function<void()>> due;
        std::swap(due, due_);
        std::swap(due_, pending_);
        for (auto& answer : due) {
            answer();
        }
    }

    std::size_t size() const { return pending_.size() + due_.size(); }

  private:
    std::vector<std::function<void()>> pending_;  // asked for since the last delivery
    std::vector<std::function<void()>> due_;      // handed out at the next delivery
};

}  // namespace game
