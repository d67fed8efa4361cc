#pragma once
// Timed routines: C++20 coroutines owned by a component. Starting one runs it at once up to its
// first wait, inside the call that starts it. It can wait for scaled seconds (which stand still
// while the time scale is 0), real seconds, one frame, the end of the frame, or another routine.
// A routine dies with the component that owns it.
//
//   engine::Routine Board::Fall() {
//       co_await engine::WaitForSeconds{interval};
//       ...
//   }
//   StartCoroutine(Fall());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Scheduler;

// What the scheduler and the owner know of one running routine.
struct RoutineState {
    std::coroutine_handle<> handle;
    Scheduler* scheduler = nullptr;
    Component* owner = nullptr;
    bool running = false;   // inside a resume right now
    bool finished = false;  // ran to its end
    bool killed = false;    // stopped from outside (owner destroyed, StopCoroutine)
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines waiting for this one to end
};

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) {
            handle_.destroy();  // never started
        }
    }

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

// What StartCoroutine returns: a weak view of a routine. co_await it to wait until it ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->finished && !s->killed;
    }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle waiter) const {
        state_.lock()->waiters.push_back(waiter.promise().state);
    }
    void await_resume() const {}

  private:
    std::weak_ptr<RoutineState> state_;
};

// Waits `seconds` of scaled game time; 0 or less is over in the next frame.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Waits for the next frame in which game time moves: the step of an animation on game time.
// While the time scale is 0 (paused) it stays asleep, instead of waking every frame to move
// nothing, so a paused screen costs no frames.
struct NextGameFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Waits until the end of this frame, after drawing.
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

}  // namespace engine
