// The start: from nothing to the first picture, through the window's own start as the game runs
// it (its threads, the stores, the font, the scene and its first frame, the drawing, then the
// sound), on SDL's offscreen video driver and its silent sound driver. Range 0 is a first start
// (a new data folder each time: the store files are made and the font is searched for), range 1
// a later one (the stores and the remembered font are there). The time is the way to the first
// picture, cpu_ms the work of all threads on that way (the CPU column is the main thread's for
// the whole run, closing included). The display's
// own part of a start (connecting, mapping the window) is not in it: measure-window.sh measures
// the whole.

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "tests/ScopedEnv.h"

namespace {

// The CPU time of every thread of the process so far, in seconds.
double ProcessCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Way {
    double seconds = -1;  // -1: the window did not start
    double cpu = 0;       // of all threads
};

// Opens the game's window on `dataDir`, ends the run at its first picture and tells what the way
// there took (closing the window, the stores and the sound is not counted).
Way StartOnce(const std::filesystem::path& dataDir) {
    app::Options options;
    options.dataDir = dataDir;
    options.seedGiven = true;
    app::WindowGame game = app::MakeWindowGame(options);
    const auto started = std::chrono::steady_clock::now();
    const double cpuBefore = ProcessCpu();
    Way way;
    game.hooks.firstPicture = [&](engine::Engine&) {
        way.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        way.cpu = ProcessCpu() - cpuBefore;
        return false;
    };
    if (sdl::RunWindow(game.window, game.hooks) != 0) {
        way.seconds = -1;
    }
    return way;
}

void BM_StartToFirstPicture(benchmark::State& state) {
    const bool first = state.range(0) == 0;
    const testenv::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    const testenv::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "geez-bench-start";
    std::filesystem::remove_all(folder);
    if (StartOnce(folder / "kept").seconds < 0) {  // also warms the file cache for both
        state.SkipWithError("the window did not start");
        return;
    }
    int run = 0;
    double cpu = 0;
    for (auto _ : state) {
        const std::filesystem::path dataDir =
            first ? folder / ("new-" + std::to_string(run++)) : folder / "kept";
        const Way way = StartOnce(dataDir);
        if (way.seconds < 0) {
            state.SkipWithError("the window did not start");
            break;
        }
        state.SetIterationTime(way.seconds);
        cpu += way.cpu;
    }
    // What the start costs a busy machine: the work of all its threads, whatever ran alongside.
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
    state.SetLabel(first ? "first start" : "later start");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartToFirstPicture)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
