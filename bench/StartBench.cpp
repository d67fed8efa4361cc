// The start: from nothing to the first picture, through the window's own start as the game runs
// it (its threads, the stores, the font, the scene and its first frame, the drawing, then the
// sound), on SDL's offscreen video driver and its silent sound driver. Range 0 is a first start
// (a new data folder each time: the store files are made and the font is searched for), range 1
// a later one (the stores and the remembered font are there). The time is the way to the first
// picture; the CPU time is the main thread's for the whole run, closing included. The display's
// own part of a start (connecting, mapping the window) is not in it: measure-window.sh measures
// the whole.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"

namespace {

// Opens the game's window on `dataDir`, ends the run at its first picture and tells how long the
// way there took (closing the window, the stores and the sound is not counted).
double StartOnce(const std::filesystem::path& dataDir) {
    app::Options options;
    options.dataDir = dataDir;
    options.seedGiven = true;
    app::WindowGame game = app::MakeWindowGame(options);
    const auto started = std::chrono::steady_clock::now();
    double seconds = -1;
    game.hooks.firstPicture = [&](engine::Engine&) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return false;
    };
    return sdl::RunWindow(game.window, game.hooks) == 0 ? seconds : -1;
}

void BM_StartToFirstPicture(benchmark::State& state) {
    const bool first = state.range(0) == 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "geez-bench-start";
    std::filesystem::remove_all(folder);
    if (StartOnce(folder / "kept") < 0) {  // also warms the file cache for both
        state.SkipWithError("the window did not start");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        const std::filesystem::path dataDir =
            first ? folder / ("new-" + std::to_string(run++)) : folder / "kept";
        const double seconds = StartOnce(dataDir);
        if (seconds < 0) {
            state.SkipWithError("the window did not start");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(first ? "first start" : "later start");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstPicture)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
