// What drawing costs: a full picture of a game in progress, a frame where one cell changed,
// and a frame where nothing visible changed (the window then draws nothing at all).

#include <benchmark/benchmark.h>

#include "bench/DrawnGame.h"
#include "game/board/GameBroadManager.h"
#include "game/scene/GameScene.h"

namespace {

using bench::DrawnGame;

void BM_DrawFullFrame(benchmark::State& state) {
    DrawnGame game;
    if (!game.ready()) {
        state.SkipWithError("no font with Ge'ez numerals");
        return;
    }
    for (auto _ : state) {
        game.drawer->Draw(game.scene(), true);
    }
}
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMicrosecond);

// One cell changes value each frame, as when a tile falls.
void BM_DrawOneCellChanged(benchmark::State& state) {
    DrawnGame game;
    if (!game.ready()) {
        state.SkipWithError("no font with Ge'ez numerals");
        return;
    }
    game::Tile* cell = game::GameBroadManager::Instance->AllTiles[5][5];
    int value = 2;
    for (auto _ : state) {
        value = value == 2 ? 4 : 2;
        cell->SetNumber(value);
        game.drawer->Draw(game.scene(), false);
    }
}
BENCHMARK(BM_DrawOneCellChanged)->Unit(benchmark::kMicrosecond);

// The window's frame when nothing visible changed: the frame runs, drawing is skipped.
void BM_FrameNothingChanged(benchmark::State& state) {
    DrawnGame game;
    std::uint64_t drawn = game.runner.engine().visualVersion();
    for (auto _ : state) {
        game.runner.engine().time().timeScale = 0;  // a paused game: nothing moves
        game.runner.Step();
        if (game.runner.engine().visualVersion() != drawn) {
            drawn = game.runner.engine().visualVersion();
            game.drawer->Draw(game.scene(), false);
        }
    }
}
BENCHMARK(BM_FrameNothingChanged);

// Layout, collection and comparison alone, when nothing changed.
void BM_DrawNothingChanged(benchmark::State& state) {
    DrawnGame game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.drawer->Draw(game.scene(), false));
    }
}
BENCHMARK(BM_DrawNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
