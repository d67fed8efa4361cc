// What each screen costs while the player leaves it alone: its still frame (the engine's frame,
// drawn only if something visible changed) and its full picture (an expose).

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "app/ScreenDriver.h"
#include "bench/ScreenGame.h"

namespace {

using bench::ScreenGame;

// Registers one run per index into kScreens, so a screen added to that list is measured without a
// change here.
void EveryScreen(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < std::size(app::ScreenDriver::kScreens); ++i) {
        b->Arg(static_cast<int>(i));
    }
}

const char* ScreenOf(const benchmark::State& state) {
    return app::ScreenDriver::kScreens[static_cast<std::size_t>(state.range(0))];
}

void BM_ScreenStillFrame(benchmark::State& state) {
    ScreenGame game(ScreenOf(state));
    if (!game.ready()) {
        state.SkipWithError("the screen did not come, or no font with Ge'ez numerals");
        return;
    }
    state.SetLabel(ScreenOf(state));
    // Taken after the setup, so the first step draws only if it changes something itself, not for
    // what building the screen changed.
    std::uint64_t drawn = game.runner.engine().visualVersion();
    double draws = 0;
    for (auto _ : state) {
        game.runner.Step();
        if (game.runner.engine().visualVersion() != drawn) {
            drawn = game.runner.engine().visualVersion();
            game.drawer->Draw(game.scene(), false);
            ++draws;
        }
    }
    // Iterations that drew over all iterations: 3 pictures in 600 steps give 0.005, and a screen
    // that stays still gives 0.
    state.counters["drawn_share"] = draws / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenStillFrame)->Apply(EveryScreen)->Unit(benchmark::kMicrosecond);

void BM_ScreenFullPicture(benchmark::State& state) {
    ScreenGame game(ScreenOf(state));
    if (!game.ready()) {
        state.SkipWithError("the screen did not come, or no font with Ge'ez numerals");
        return;
    }
    state.SetLabel(ScreenOf(state));
    for (auto _ : state) {
        // The game is not stepped and the version is not consulted: each iteration paints the same
        // scene again, so the time is that of drawing alone.
        game.drawer->Draw(game.scene(), true);
    }
}
BENCHMARK(BM_ScreenFullPicture)->Apply(EveryScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
