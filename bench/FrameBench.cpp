// What one frame of the game costs, headless: a frame of a game in progress, and whole
// autoplayed games (frames per second of the headless runner).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "backends/headless/HeadlessRunner.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/scene/GameScene.h"

namespace {

// One frame of a game being played by the built-in player (games restart as they end).
void BM_GameFrame(benchmark::State& state) {
    headless::HeadlessRunner runner;
    runner.engine().random().Seed(3);
    runner.engine().AddScene(std::string(game::kGameSceneName),
                             [](engine::Scene& s) { game::BuildGameScene(s); });
    runner.engine().LoadScene(0);
    game::AutoPlayer player(3);
    for (int i = 0; i < 200; ++i) {  // into the first game
        game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        runner.Step();
    }
    for (auto _ : state) {
        game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        runner.Step();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameFrame);

// Whole games through the command's own loop, with the store in a temporary folder.
void BM_AutoplayGames(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "geez-bench-autoplay";
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        auto parsed = app::ParseCommandLine({"--headless", "--autoplay", "--games", "10", "--seed",
                                             "5", "--data-dir", dir.string()});
        std::ostringstream out;
        frames += app::RunHeadlessAutoplay(*parsed.options, out).frames;
    }
    std::filesystem::remove_all(dir);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayGames)->Unit(benchmark::kMillisecond);

}  // namespace
