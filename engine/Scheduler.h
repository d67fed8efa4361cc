#pragma once
// Runs the timed routines of the engine: resumes each waiting routine whose wait is over, in
// the order in which the routines began their waits (first come, first served).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Scheduler {
  public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Lists the routine with its owner, then runs it at once up to its first wait.
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    // Stops a routine: its frame goes away now, or as soon as it suspends if it is running.
    void Kill(const std::shared_ptr<RoutineState>& state);

    void RunWaits();       // the routine pass of a frame
    void RunEndOfFrame();  // after drawing

    std::size_t WaitingCount() const;
    // The real time by which a frame must run for the next wait to be over: `realNow` when one
    // is over in the next frame, infinity when none can be (every wait is on game time and the
    // time scale is 0). A wait on game time counts at most one longest frame ahead, so a
    // sleeping window never lets game time fall behind the real clock.
    double NextDeadline() const;

    // Used by the wait objects.
    void WaitScaled(std::shared_ptr<RoutineState> s, double seconds);
    void WaitReal(std::shared_ptr<RoutineState> s, double seconds);
    void WaitFrame(std::shared_ptr<RoutineState> s);
    void WaitGameFrame(std::shared_ptr<RoutineState> s);
    void WaitEndOfFrame(std::shared_ptr<RoutineState> s);

  private:
    enum class Kind : std::uint8_t { Scaled, Real, Frame, GameFrame };
    struct Wait {
        std::shared_ptr<RoutineState> state;
        Kind kind;
        bool zero;  // a scaled wait of 0 or less: over in the next frame, whatever the scale
        double until;
        std::uint64_t frame;
    };

    bool IsOver(const Wait& w) const;
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(const std::shared_ptr<RoutineState>& s);

    const Time& time_;
    std::vector<Wait> waits_;
    std::vector<Wait> current_;
    std::vector<Wait> kept_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrame_;
    std::vector<std::shared_ptr<RoutineState>> endCurrent_;
};

}  // namespace engine
