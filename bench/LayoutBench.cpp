// What the layout pass costs on the game scene: the window runs it before every drawn frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "engine/ui/Layout.h"
#include "game/scene/GameScene.h"

namespace {

void BM_LayoutGameScene(benchmark::State& state) {
    headless::HeadlessRunner runner;
    runner.engine().AddScene(std::string(game::kGameSceneName),
                             [](engine::Scene& scene) { game::BuildGameScene(scene); });
    runner.engine().LoadScene(0);
    // One frame runs before timing starts, so the first frame's work on the scene is not measured.
    runner.Step();
    engine::Scene& scene = *runner.engine().activeScene();
    const engine::Rect canvas{0, 0, game::BoardLayout::kCanvasWidth,
                              game::BoardLayout::kCanvasHeight};
    // The canvas stays the same, so each pass after the first repeats the layout of a scene
    // already laid out.
    for (auto _ : state) {
        engine::LayoutScene(scene, canvas);
        // Makes the compiler treat the layout's writes to memory as seen.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.objects().size()));
}
BENCHMARK(BM_LayoutGameScene);

}  // namespace
