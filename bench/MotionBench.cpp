// What motion costs to draw: one frame of a slide in progress (a plate one step further on),
// one frame of a pop (a plate at a new scale), beside a frame where nothing moves.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/board/GameBroadManager.h"
#include "game/motion/TileMotion.h"
#include "game/scene/GameScene.h"

namespace {

// A game some way in, drawn into a 540×960 surface like the default window.
class MovingGame {
  public:
    MovingGame() : player_(9) {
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
            game::ApplyPointerCommand(player_.Next(runner.engine()), runner.input());
            runner.Step();
        }
        runner.engine().time().timeScale = 0;  // the game's own motion stands still
        drawer->Draw(scene(), true);
    }
    ~MovingGame() {
        runner.engine().time().timeScale = 1;
        drawer.reset();
        fonts_.reset();
        SDL_DestroyRenderer(sdlRenderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    bool ready() const { return fonts_ != nullptr; }
    engine::Scene& scene() { return *runner.engine().activeScene(); }

    // A ghost plate carrying a tile down the middle column, as a falling step draws it.
    engine::RectTransform& SlidingGhost() {
        engine::GameObject* ghost = scene().Find("Motion Layer")->FindChild("Ghost 0");
        ghost->GetComponentInChildren<engine::Text>()->SetText("፰");
        ghost->SetActive(true);
        return *ghost->GetComponent<engine::RectTransform>();
    }

    headless::HeadlessRunner runner;
    std::unique_ptr<sdl::SdlRenderer> drawer;

  private:
    game::AutoPlayer player_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::FontCache> fonts_;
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

}  // namespace
