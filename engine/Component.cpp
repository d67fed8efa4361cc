/*
 * Turns changes of the enabled flag into OnEnable and OnDisable calls, and ties timed routines to
 * the component that started them. A routine is linked both ways, through routines_ here and the
 * owner in its state, and stopping it cuts both links.
 */
#include "engine/Component.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

Scene& Component::scene() const {
    return gameObject_->scene();
}
const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    engine().MarkVisualChange();
    // Before Awake or after destruction only the flag is stored and no callback runs.
    if (!awoken_ || destroyed_) {
        return;
    }
    if (enabled && gameObject_->activeInHierarchy() && !running_) {
        // Set before the callback, so disabling the component from inside OnEnable still reaches
        // OnDisable.
        running_ = true;
        OnEnable();
        scene().OnComponentEnabled(*this);
    } else if (!enabled && running_) {
        running_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    assert(!destroyed_ && "a destroyed component cannot start routines");
    // The scheduler lists it with us before its first step and drops it when it ends.
    return RoutineHandle(engine().scheduler().Start(this, std::move(routine)));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    auto state = routine.state();
    // A routine already forgotten has no owner, so stopping it twice does nothing.
    if (!state || state->owner != this) {
        return;
    }
    engine().scheduler().Kill(state);
    ForgetRoutine(state.get());
}

void Component::StopAllCoroutines() {
    KillRoutines();
}

void Component::Invoke(std::function<void()> call, double delay) {
    StartCoroutine(DelayedCall(std::move(call), delay));
}

// The call is taken by value, so the coroutine keeps it alive during the wait.
Routine Component::DelayedCall(std::function<void()> call, double delay) {
    co_await WaitForSeconds{delay};
    call();
}

void Component::ForgetRoutine(RoutineState* state) {
    state->owner = nullptr;
    std::erase_if(routines_, [state](const auto& s) { return s.get() == state; });
}

void Component::KillRoutines() {
    // Swapped out first, so the loop walks a list that changes to routines_ cannot disturb.
    std::vector<std::shared_ptr<RoutineState>> routines;
    routines.swap(routines_);
    for (auto& s : routines) {
        s->owner = nullptr;
        engine().scheduler().Kill(s);
    }
}

}  // namespace engine
