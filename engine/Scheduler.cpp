#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/Component.h"

namespace engine {

namespace {
// A wait is over when the clock has reached its end, give or take this much, so that fifteen
// frames of 1/30 s really are half a second despite rounding.
constexpr double kTimeEpsilon = 1e-7;

Scheduler& SchedulerOf(Routine::Handle h) {
    assert(h.promise().state->scheduler != nullptr && "a routine must be started by a component");
    return *h.promise().state->scheduler;
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitScaled(h.promise().state, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitReal(h.promise().state, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitFrame(h.promise().state);
}
void NextGameFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitGameFrame(h.promise().state);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitEndOfFrame(h.promise().state);
}

Scheduler::~Scheduler() {
    // Components kill their routines when they go; anything left is a routine whose owner
    // outlived the engine, which would be our bug.
    for ([[maybe_unused]] const Wait& w : waits_) {
        assert(w.state->killed || w.state->finished);
    }
    for ([[maybe_unused]] const auto& e : endOfFrame_) {
        assert(e->killed || e->finished);
    }
}

std::shared_ptr<RoutineState> Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    std::shared_ptr<RoutineState> state = h.promise().state;
    state->handle = h;
    state->scheduler = this;
    state->owner = owner;
    // Owned before its first step: if that step destroys the owner or stops its routines,
    // this one goes with them like any other.
    if (owner != nullptr) {
        owner->routines_.push_back(state);
    }
    Resume(state);
    return state;
}

void Scheduler::Kill(const std::shared_ptr<RoutineState>& s) {
    if (s->killed || s->finished) {
        return;
    }
    s->killed = true;
    if (!s->running) {
        s->handle.destroy();
        s->handle = {};
    }
    // Whoever waited on it goes on at the next frame rather than waiting forever.
    for (auto& w : s->waiters) {
        if (!w->killed) {
            WaitFrame(w);
        }
    }
    s->waiters.clear();
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->killed || s->finished) {
        return;
    }
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->killed) {
        s->handle.destroy();  // killed from inside its own step
        s->handle = {};
        return;
    }
    if (s->handle.done()) {
        Finish(s);
    }
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    s->finished = true;
    s->handle.destroy();
    s->handle = {};
    if (s->owner != nullptr) {
        s->owner->ForgetRoutine(s.get());
    }
    // Routines waiting for this one resume right after it ends.
    std::vector<std::shared_ptr<RoutineState>> waiters;
    waiters.swap(s->waiters);
    for (auto& w : waiters) {
        Resume(w);
    }
}

void Scheduler::WaitScaled(std::shared_ptr<RoutineState> s, double seconds) {
    waits_.push_back(
        {std::move(s), Kind::Scaled, seconds <= 0, time_.time + seconds, time_.frameCount});
}

void Scheduler::WaitReal(std::shared_ptr<RoutineState> s, double seconds) {
    waits_.push_back({std::move(s), Kind::Real, seconds <= 0, time_.realtimeSinceStartup + seconds,
                      time_.frameCount});
}

void Scheduler::WaitFrame(std::shared_ptr<RoutineState> s) {
    waits_.push_back({std::move(s), Kind::Frame, true, 0, time_.frameCount});
}

void Scheduler::WaitGameFrame(std::shared_ptr<RoutineState> s) {
    waits_.push_back({std::move(s), Kind::GameFrame, false, time_.time, time_.frameCount});
}

void Scheduler::WaitEndOfFrame(std::shared_ptr<RoutineState> s) {
    endOfFrame_.push_back(std::move(s));
}

bool Scheduler::IsOver(const Wait& w) const {
    if (time_.frameCount <= w.frame) {
        return false;  // nothing is over in the frame that began it
    }
    if (w.zero || w.kind == Kind::Frame) {
        return true;
    }
    if (w.kind == Kind::GameFrame) {
        return time_.time > w.until;
    }
    const double now = w.kind == Kind::Scaled ? time_.time : time_.realtimeSinceStartup;
    return now + kTimeEpsilon >= w.until;
}

void Scheduler::RunWaits() {
    // Waits begun during this pass land in waits_ and cannot be over before the next frame.
    current_.swap(waits_);
    waits_.clear();
    kept_.clear();
    for (Wait& w : current_) {
        if (w.state->killed || w.state->finished) {
            continue;
        }
        if (!IsOver(w)) {
            kept_.push_back(std::move(w));
            continue;
        }
        Resume(w.state);
    }
    current_.clear();
    // Older waits first, then the ones begun during the pass: first come, first served.
    kept_.insert(kept_.end(), std::make_move_iterator(waits_.begin()),
                 std::make_move_iterator(waits_.end()));
    waits_.swap(kept_);
}

void Scheduler::RunEndOfFrame() {
    endCurrent_.swap(endOfFrame_);
    endOfFrame_.clear();
    for (auto& s : endCurrent_) {
        Resume(s);
    }
    endCurrent_.clear();
}

double Scheduler::NextDeadline() const {
    const double realNow = time_.realtimeSinceStartup;
    for (const auto& e : endOfFrame_) {
        if (!e->killed && !e->finished) {
            return realNow;
        }
    }
    double due = std::numeric_limits<double>::infinity();
    for (const Wait& w : waits_) {
        if (w.state->killed || w.state->finished) {
            continue;
        }
        if (w.zero || w.kind == Kind::Frame) {
            return realNow;
        }
        if (w.kind == Kind::GameFrame) {
            if (time_.running()) {
                return realNow;
            }
        } else if (w.kind == Kind::Real) {
            due = std::min(due, w.until);
        } else if (time_.running()) {
            const double ahead = (w.until - time_.time) / static_cast<double>(time_.timeScale);
            due = std::min(due, realNow + std::clamp(ahead, 0.0, Time::kMaxDeltaTime));
        }
    }
    return due;
}

std::size_t Scheduler::WaitingCount() const {
    std::size_t n = 0;
    for (const Wait& w : waits_) {
        n += (w.state->killed || w.state->finished) ? 0 : 1;
    }
    for (const auto& e : endOfFrame_) {
        n += (e->killed || e->finished) ? 0 : 1;
    }
    return n;
}

}  // namespace engine
