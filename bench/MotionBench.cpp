// What motion costs to draw: one frame of a slide in progress (a plate one step further on),
// one frame of a pop (a plate at a new scale), beside a frame where nothing moves; and the frames
// of an autoplayed game, each drawn as the window draws it.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/DrawnGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/GameBroadManager.h"
#include "game/motion/TileMotion.h"
#include "game/scene/GameScene.h"

namespace {

// The benchmarks' game with time stood still, so that only what a benchmark moves moves.
class MovingGame : public bench::DrawnGame {
  public:
    MovingGame() {
        runner.engine().time().timeScale = 0;
        drawer->Draw(scene(), true);
    }
    ~MovingGame() override { runner.engine().time().timeScale = 1; }

    // A ghost plate carrying a tile down the middle column, as a falling step draws it.
    engine::RectTransform& SlidingGhost() {
        engine::GameObject* ghost = scene().Find("Motion Layer")->FindChild("Ghost 0");
        ghost->GetComponentInChildren<engine::Text>()->SetText("፰");
        ghost->SetActive(true);
        return *ghost->GetComponent<engine::RectTransform>();
    }
};

// Each frame the plate is a third of a row further down, back at the top after a row.
void BM_DrawSlideFrame(benchmark::State& state) {
    MovingGame game;
    if (!game.ready()) {
        state.SkipWithError("no font with Ge'ez numerals");
        return;
    }
    engine::RectTransform& ghost = game.SlidingGhost();
    const engine::Vec2 top{game::BoardLayout::CellCenterX(2) - ghost.sizeDelta.x / 2,
                           game::BoardLayout::CellCenterY(1) - ghost.sizeDelta.y / 2};
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 3;
        ghost.SetOffset(top +
                        engine::Vec2{0, game::BoardLayout::kPitch * static_cast<float>(step) / 3});
        benchmark::DoNotOptimize(game.drawer->Draw(game.scene(), false));
    }
}
BENCHMARK(BM_DrawSlideFrame)->Unit(benchmark::kMicrosecond);

// A merged plate at the next scale of its pop (its numeral drawn at that size).
void BM_DrawPopFrame(benchmark::State& state) {
    MovingGame game;
    if (!game.ready()) {
        state.SkipWithError("no font with Ge'ez numerals");
        return;
    }
    game::Tile* cell = game::GameBroadManager::Instance->AllTiles[5][2];
    cell->SetNumber(16);
    engine::RectTransform* plate = cell->GetComponent<game::TileMotion>()->plate();
    const float scales[] = {1.0f, 1.12f, 1.18f, 1.1f};
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 4;
        plate->SetLocalScale({scales[step], scales[step]});
        benchmark::DoNotOptimize(game.drawer->Draw(game.scene(), false));
    }
}
BENCHMARK(BM_DrawPopFrame)->Unit(benchmark::kMicrosecond);

// Nothing moves: the drawer finds no damage and paints nothing.
void BM_DrawStillFrame(benchmark::State& state) {
    MovingGame game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.drawer->Draw(game.scene(), false));
    }
}
BENCHMARK(BM_DrawStillFrame)->Unit(benchmark::kMicrosecond);

// A whole frame of the game where nothing moves, as the window runs it: the frame, the motion's
// look at the board, and no drawing.
void BM_FrameStill(benchmark::State& state) {
    MovingGame game;
    std::uint64_t drawn = game.runner.engine().visualVersion();
    for (auto _ : state) {
        game.runner.Step();
        if (game.runner.engine().visualVersion() != drawn) {
            drawn = game.runner.engine().visualVersion();
            game.drawer->Draw(game.scene(), false);
        }
    }
}
BENCHMARK(BM_FrameStill);

// An autoplayed game with motion on, frame after frame as the window runs it: the frame, then a
// picture when something visible changed (slides, melting merges, pops, rising points, the
// score's pulse, new tiles). `pictures` is the share of frames that drew one, `pixels` how many a
// picture repainted and sent to the display.
void BM_AutoplayedFrames(benchmark::State& state) {
    bench::DrawnGame game;
    if (!game.ready()) {
        state.SkipWithError("no font with Ge'ez numerals");
        return;
    }
    std::uint64_t drawn = game.runner.engine().visualVersion();
    std::int64_t pictures = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        game.Frame();
        if (game.runner.engine().visualVersion() != drawn) {
            drawn = game.runner.engine().visualVersion();
            game.drawer->Draw(game.scene(), false);
            ++pictures;
            for (const SDL_Rect& region : game.drawer->lastRegions()) {
                pixels += static_cast<std::int64_t>(region.w) * region.h;
            }
        }
    }
    state.counters["pictures"] =
        static_cast<double>(pictures) / static_cast<double>(state.iterations());
    state.counters["pixels"] =
        static_cast<double>(pixels) / static_cast<double>(std::max<std::int64_t>(pictures, 1));
}
// The same frames every run, so that builds compare on the same game.
BENCHMARK(BM_AutoplayedFrames)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
