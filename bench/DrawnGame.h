#pragma once
// The benchmarks' game: some way into an autoplayed game, drawn by the SDL drawer into a 540×960
// surface like the default window (no display needed).

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scene/GameScene.h"

namespace bench {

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
    virtual ~DrawnGame() {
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

}  // namespace bench
