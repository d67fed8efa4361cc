// The idle loop's wake-ups: a window that sleeps until the engine's next deadline (at most a
// second, never faster than the frame rate), simulated on a manual clock for a minute on each
// quiet screen. Reports the frames a second such a window runs; the time of an iteration is
// what a minute of that screen costs the engine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/ScreenGame.h"

namespace {

using bench::ScreenGame;

constexpr const char* kQuietScreens[] = {"start", "pause", "game-over", "interstitial"};
constexpr double kSimulated = 60;  // seconds of simulated time per iteration
constexpr double kLongestSleep = 1;

void BM_IdleWakeUps(benchmark::State& state) {
    const char* screen = kQuietScreens[state.range(0)];
    ScreenGame game(screen);
    if (!game.ready()) {
        state.SkipWithError("the screen did not come");
        return;
    }
    state.SetLabel(screen);
    engine::Engine& engine = game.runner.engine();
    const double period = 1.0 / engine.time().targetFrameRate;
    double now = engine.time().realtimeSinceStartup;
    std::uint64_t frames = 0;
    double simulated = 0;
    for (auto _ : state) {
        const double end = now + kSimulated;
        while (now < end) {
            const double due = std::min(engine.NextDeadline(), now + kLongestSleep);
            now = std::max(now + period, due);
            engine.RunFrame(now);
            ++frames;
        }
        simulated += kSimulated;
    }
    state.counters["wakeups_per_s"] = static_cast<double>(frames) / simulated;
}
BENCHMARK(BM_IdleWakeUps)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
