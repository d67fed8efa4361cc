// What the window shows is what a full redraw would show. The window repaints only the regions
// whose widgets changed and hands just those to the display; a region the display does not
// take in full keeps an old picture there for good (after a merge in the leftmost column the
// display kept showing the two 2s beside the score of 4). Autoplayed games are drawn frame by
// frame as the window draws them, into a picture that takes only the regions handed over, each
// of which must lie inside the window; in frames where nothing of the board moves, that picture
// must equal a full redraw (each still picture once), with motion on and with motion off.
// GEEZ_DRAW_SCAN_FRAMES asks for a longer scan by hand.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <iostream>
#include <memory>

#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "game/motion/BoardMotion.h"
#include "tests/FreshDir.h"
#include "tests/scenarios/AutoplayScan.h"

namespace sdltest {
namespace {

// The window a 1366×768 screen opens.
constexpr int kWidth = 405;
constexpr int kHeight = 720;

std::uint64_t ScanFrames() {
    const char* asked = std::getenv("GEEZ_DRAW_SCAN_FRAMES");
    if (asked != nullptr && std::atoll(asked) > 0) {
        return static_cast<std::uint64_t>(std::atoll(asked));
    }
#ifdef NDEBUG
    return 8000;
#else
    return 6000;  // the sanitizer build plays slower, but the drawing is SDL's own
#endif
}

// A drawer with the surface it draws into.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::SdlRenderer> drawer;

    explicit Canvas(sdl::FontCache* fonts) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<sdl::SdlRenderer>(renderer, fonts);
    }
    ~Canvas() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The first pixel in which two pictures of the window differ, and how many do.
struct Difference {
    int count = 0;
    int x = -1;
    int y = -1;
};
Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < kHeight; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        if (std::memcmp(ra, rb, kWidth * sizeof(std::uint32_t)) == 0) {
            continue;
        }
        for (int x = 0; x < kWidth; ++x) {
            if (ra[x] != rb[x]) {
                if (d.count++ == 0) {
                    d.x = x;
                    d.y = y;
                }
            }
        }
    }
    return d;
}

class DrawScanTest : public ::testing::TestWithParam<bool> {
  protected:
    DrawScanTest() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        TTF_Init();
        fontDir_ = testdirs::FreshDir("geez-font");
        const sdl::FontSearch search = sdl::FindGameFont(fontDir_ / "font-path");
        if (search.font) {
            std::string problem;
            fonts_ = sdl::FontCache::Load(*search.font, problem);
        }
        display_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    ~DrawScanTest() override {
        SDL_FreeSurface(display_);
        fonts_.reset();
        TTF_Quit();
        if (!fontDir_.empty()) {
            std::filesystem::remove_all(fontDir_);
        }
    }

    // What the display takes from the window's picture: the regions handed to it, each of
    // which must lie inside the window.
    bool TakeRegions(const Canvas& window, std::string& wrong) {
        for (SDL_Rect r : window.drawer->lastRegions()) {
            if (r.x < 0 || r.y < 0 || r.x + r.w > kWidth || r.y + r.h > kHeight) {
                wrong = "a region reaching past the window: " + std::to_string(r.x) + "," +
                        std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
                return false;
            }
            SDL_BlitSurface(window.surface, &r, display_, &r);
        }
        return true;
    }

    std::filesystem::path fontDir_;
    std::unique_ptr<sdl::FontCache> fonts_;
    SDL_Surface* display_ = nullptr;
};

TEST_P(DrawScanTest, TheWindowShowsWhatAFullRedrawShows) {
    ASSERT_NE(fonts_, nullptr) << "no font with Ge'ez numerals on this machine";
    Canvas window(fonts_.get());
    Canvas full(fonts_.get());
    // Both drawers blend surfaces into their targets; the blits to the display copy.
    SDL_SetSurfaceBlendMode(window.surface, SDL_BLENDMODE_NONE);
    scenarios::AutoplayScan scan;
    scan.reducedMotion = GetParam();
    scan.seeds = {1, 2};
    scan.gamesPerSeed = 1000;  // as many as fit in the frames
    scan.framesPerSeed = ScanFrames() / scan.seeds.size();
    scan.everyFrame = true;
    std::uint64_t drawn = 0;
    std::uint64_t compared = 0;
    const engine::Scene* drawnScene = nullptr;
    std::uint64_t drawnVersion = 0;
    bool shownSinceCompared = false;
    scan.Run([&](headless::HeadlessRunner& runner, std::uint64_t seed, int game) {
        engine::Scene& scene = *runner.engine().activeScene();
        const std::uint64_t version = runner.engine().visualVersion();
        const bool fresh = drawnScene == nullptr;  // the window's first picture paints it all
        if (fresh || version != drawnVersion) {    // as the window: only when something changed
            window.drawer->Draw(scene, fresh);
            drawnScene = &scene;
            drawnVersion = version;
            ++drawn;
            shownSinceCompared = true;
            std::string wrong;
            if (!TakeRegions(window, wrong)) {
                ADD_FAILURE() << "seed " << seed << " game " << game << " frame " << runner.frames()
                              << ": " << wrong;
                return false;
            }
        }
        const engine::GameObject* layer = scene.Find("Motion Layer");
        const bool still = layer != nullptr && layer->GetComponent<game::BoardMotion>()->IsStill();
        if (!still || !shownSinceCompared) {
            return true;  // a still picture that was compared already is the same picture
        }
        full.drawer->Draw(scene, true);
        ++compared;
        shownSinceCompared = false;
        const Difference d = Compare(display_, full.surface);
        if (d.count > 0) {
            ADD_FAILURE() << "seed " << seed << " game " << game << " frame " << runner.frames()
                          << ": the window differs from a full redraw in " << d.count
                          << " pixels, the first at " << d.x << "," << d.y;
            return false;
        }
        return true;
    });
    std::cout << (GetParam() ? "motion off" : "motion on") << ": " << scan.frames
              << " frames of play in " << scan.games << " whole games and the start of "
              << scan.seeds.size() << " more; " << drawn << " pictures drawn, " << compared
              << " compared with a full redraw\n";
    EXPECT_GT(compared, 100u);
}

INSTANTIATE_TEST_SUITE_P(BothMotionSettings, DrawScanTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& reduced) {
                             return reduced.param ? "MotionOff" : "MotionOn";
                         });

}  // namespace
}  // namespace sdltest
