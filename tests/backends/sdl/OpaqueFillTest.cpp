// Opaque widgets are copied from small pictures of their colour rather than filled by SDL: the
// picture must be exactly what SDL's own fills give, in the window formats the game meets, at
// every size (smaller and larger than the pictures, so their last pieces are cut), with more
// colours in one frame than pictures are kept, and after a frame that repaints only a part.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/SdlRenderer.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sdltest {
namespace {

constexpr int kWidth = 540;  // the window; the canvas is twice as large
constexpr int kHeight = 960;

struct Block {
    SDL_Rect at;  // in window pixels
    engine::Color color;
};

class OpaqueFillTest : public ::testing::TestWithParam<Uint32> {
  protected:
    OpaqueFillTest() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, GetParam());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        drawer_ = std::make_unique<sdl::SdlRenderer>(renderer_, nullptr);
        // The background, then blocks that overlap it and each other.
        Add({{0, 0, kWidth, kHeight}, {0.25f, 0.25f, 0.25f, 1}});
        Add({{31, 45, 300, 41}, {0.9f, 0.1f, 0.2f, 1}});     // wider and taller than a picture
        Add({{100, 201, 127, 16}, {0.1f, 0.8f, 0.3f, 1}});   // a picture exactly
        Add({{99, 215, 128, 17}, {0.2f, 0.3f, 0.9f, 1}});    // one pixel more each way
        Add({{400, 7, 1, 1}, {1, 1, 0, 1}});                 // a single pixel
        Add({{13, 300, 13, 200}, {0.5f, 0.0f, 0.5f, 1}});    // tall and narrow
        Add({{0, 957, kWidth, 3}, {0.0f, 0.6f, 0.6f, 1}});   // the whole width, at the bottom
        Add({{200, 60, 90, 300}, {0.95f, 0.5f, 0.05f, 1}});  // over the first block
    }
    ~OpaqueFillTest() override {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    void Add(const Block& block) {
        auto& rect = scene_.CreateObject("Block " + std::to_string(blocks_.size()))
                         .AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {static_cast<float>(block.at.x * 2),
                                 static_cast<float>(block.at.y * 2)};
        rect.sizeDelta = {static_cast<float>(block.at.w * 2), static_cast<float>(block.at.h * 2)};
        rect.gameObject().AddComponent<engine::Image>().SetColor(block.color);
        blocks_.push_back(block);
        rects_.push_back(&rect);
    }
    void Change(std::size_t i, const Block& block) {
        blocks_[i] = block;
        rects_[i]->anchoredPosition = {static_cast<float>(block.at.x * 2),
                                       static_cast<float>(block.at.y * 2)};
        rects_[i]->gameObject().GetComponent<engine::Image>()->SetColor(block.color);
    }

    // The same blocks filled by SDL itself, in the same pixel format.
    SDL_Surface* Expected() const {
        SDL_Surface* expected =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, surface_->format->format);
        const auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        for (const Block& b : blocks_) {
            SDL_FillRect(expected, &b.at,
                         SDL_MapRGB(expected->format, channel(b.color.r), channel(b.color.g),
                                    channel(b.color.b)));
        }
        return expected;
    }

    // How many pixels differ from SDL's own fills (the unused byte of a format without alpha
    // does not count).
    int Differences() const {
        SDL_Surface* expected = Expected();
        const Uint32 colour = surface_->format->Rmask | surface_->format->Gmask |
                              surface_->format->Bmask | surface_->format->Amask;
        int differ = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* got = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
            const auto* want = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch);
            for (int x = 0; x < kWidth; ++x) {
                differ += (got[x] & colour) != (want[x] & colour) ? 1 : 0;
            }
        }
        SDL_FreeSurface(expected);
        return differ;
    }

    headless::HeadlessRunner runner_;
    engine::Scene scene_{runner_.engine(), "blocks", 0};
    std::vector<Block> blocks_;
    std::vector<engine::RectTransform*> rects_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> drawer_;
};

TEST_P(OpaqueFillTest, CopiedFillsAreSdlsOwnFills) {
    drawer_->Draw(scene_, true);
    EXPECT_EQ(Differences(), 0) << "the whole picture";

    // A block moves and two change colour: only their places are repainted.
    Change(2, {{103, 190, 127, 16}, {0.3f, 0.2f, 0.1f, 1}});
    Change(5, {{13, 300, 13, 200}, {0.9f, 0.9f, 0.9f, 1}});
    Change(7, {{200, 60, 90, 300}, {0.1f, 0.1f, 0.6f, 1}});
    ASSERT_GT(drawer_->Draw(scene_, false), 0);
    for (const SDL_Rect& region : drawer_->lastRegions()) {
        EXPECT_LT(region.w * region.h, kWidth * kHeight / 4) << "a part, not the whole window";
    }
    EXPECT_EQ(Differences(), 0) << "after repainting a part";
}

INSTANTIATE_TEST_SUITE_P(WindowFormats, OpaqueFillTest,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888,
                                           SDL_PIXELFORMAT_ABGR8888),
                         [](const ::testing::TestParamInfo<Uint32>& format) {
                             std::string name = SDL_GetPixelFormatName(format.param);
                             return name.substr(name.rfind('_') + 1);
                         });

}  // namespace
}  // namespace sdltest
