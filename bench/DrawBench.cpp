// What drawing costs: a full picture of a game in progress, a frame where one cell changed,
// and a frame where nothing visible changed (the window then draws nothing at all).

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/board/GameBroadManager.h"
#include "game/scene/GameScene.h"

namespace {

// A game some way in, drawn into a 540×960 surface like the default window.
class DrawnGame {
  public:
    DrawnGame() : player_(9) {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        const auto search =
            sdl::FindGameFont(std::filesystem::temp_directory_path() / "geez-bench-font");
        std::string problem;
        if (search.font) {
            fonts_ = sdl::FontCache::Load(*search.font, problem);
        }
        drawer = std::make_unique<sdl::SdlRenderer>(sdlRenderer_, fonts_.get());
        runner.engine().random().Seed(9);
        runner.engine().AddScene("Game", [](engine::Scene& s) { game::BuildGameScene(s); });
        runner.engine().LoadScene(0);
        for (int i = 0; i < 600; ++i) {
            Frame();
        }
        drawer->Draw(*runner.engine().activeScene(), true);
    }
    ~DrawnGame() {
        drawer.reset();
        fonts_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    void Frame() {
        game::ApplyPointerCommand(player_.Next(runner.engine()), runner.input());
        runner.Step();
    }
    bool ready() const { return fonts_ != nullptr; }
    engine::Scene& scene() { return *runner.engine().activeScene(); }

    headless::HeadlessRunner runner;
    std::unique_ptr<sdl::SdlRenderer> drawer;

  private:
    game::AutoPlayer player_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::FontCache> fonts_;
};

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
