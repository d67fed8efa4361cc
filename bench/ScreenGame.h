/*
 * Builds a fresh game in its own temporary folder, steps it until the driver reports the wanted
 * screen, then sets up software drawing and draws that scene once. The constructor does all of
 * this, so a caller asks ready() first and then works with runner, scene() and drawer. The
 * destructor first takes down the drawing side, from the drawer to the surface beneath it, and
 * then replaces the scene.
 */
#pragma once
// The benchmarks' screens: the game scene with the desktop services, taken to one of the
// screenshot command's screens (start, pause, game-over, a waiting quiz card…) on the headless
// runner, and drawn by the SDL drawer into a 540×960 surface like the default window.

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "app/ScreenDriver.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "game/scene/GameScene.h"

namespace bench {

class ScreenGame {
  public:
    explicit ScreenGame(const std::string& screen)
        : dir_(std::filesystem::temp_directory_path() / ("geez-bench-" + screen)) {
        // Data left by an earlier run would change what the game starts with. The folder is named
        // after the screen, so two live objects for one screen would delete each other's data.
        std::filesystem::remove_all(dir_);
        std::vector<std::string> args{"--screenshot", "bench.png", "--screen",   screen,
                                      "--seed",       "3",         "--data-dir", dir_.string()};
        if (screen == "consent") {
            args.insert(args.end(), {"--consent-region", "eea"});
        }
        auto parsed = app::ParseCommandLine(args);
        options_ = *parsed.options;
        services_ = std::make_unique<app::DesktopServices>(options_, dir_);
        engine::Engine& engine = runner.engine();
        // Seeded before the scene is built, so its random draws repeat from run to run.
        engine.random().Seed(3);
        app::StoreChoices(runner.prefs(), options_);
        services_->Install(engine);
        engine.AddScene(std::string(game::kGameSceneName),
                        [](engine::Scene& s) { game::BuildGameScene(s); });
        engine.LoadScene(0);
        app::ScreenDriver driver(screen, false);
        // LoadScene only records the request; the first Step builds the scene, so the driver has
        // one to look at. After 3000 frames without success ready_ stays false.
        for (int i = 0; i < 3000 && !ready_; ++i) {
            runner.Step();
            ready_ = driver.Ready(engine);
        }
        OpenDrawer();
    }
    ~ScreenGame() {
        // The drawer holds plain pointers to the renderer and the fonts, so it goes first. Fonts
        // have to be closed before TTF_Quit, and the surface has to outlive the renderer that
        // draws into it.
        drawer.reset();
        fonts_.reset();
        if (sdlRenderer_ != nullptr) {
            SDL_DestroyRenderer(sdlRenderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
        TTF_Quit();
        runner.engine().LoadScene(0);  // the services go after the scene that uses them
        runner.Step();
        std::filesystem::remove_all(dir_);
    }
    ScreenGame(const ScreenGame&) = delete;
    ScreenGame& operator=(const ScreenGame&) = delete;

    // False when the frame limit ran out or no font could be loaded.
    bool ready() const { return ready_ && fonts_ != nullptr; }
    engine::Scene& scene() { return *runner.engine().activeScene(); }

    headless::HeadlessRunner runner;
    std::unique_ptr<sdl::SdlRenderer> drawer;

  private:
    void OpenDrawer() {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        const auto search =
            sdl::FindGameFont(std::filesystem::temp_directory_path() / "geez-bench-font");
        std::string problem;
        // Without a font fonts_ stays null, and ready() reports it.
        if (search.font) {
            fonts_ = sdl::FontCache::Load(*search.font, problem);
        }
        drawer = std::make_unique<sdl::SdlRenderer>(sdlRenderer_, fonts_.get());
        drawer->Draw(scene(), true);
    }

    std::filesystem::path dir_;
    app::Options options_;
    std::unique_ptr<app::DesktopServices> services_;
    bool ready_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::FontCache> fonts_;
};

}  // namespace bench
