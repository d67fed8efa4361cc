#pragma once
// The real game scene drawn by the SDL drawer into a plain surface: no display, no window.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backends/sdl/FontFinder.h"
#include "backends/sdl/SdlRenderer.h"
#include "tests/FreshDir.h"
#include "tests/scenarios/GameFixture.h"

namespace sdltest {

// Channels run from 0 to 255 but are plain ints, so subtracting two of them can go negative
// without wrapping.
struct Pixel {
    int r, g, b;
};

class DrawFixture : public scenarios::GameFixture {
  protected:
    // The drawn surface stands for a window of `width` × `height` pixels.
    explicit DrawFixture(int width = 540, int height = 960) : width_(width), height_(height) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // Without a scratch folder (the test then fails) the font is searched for, not kept.
        fontDir_ = testdirs::FreshDir("geez-font");
        const sdl::FontSearch search =
            sdl::FindGameFont(fontDir_.empty() ? fontDir_ : fontDir_ / "font-path");
        if (search.font) {
            std::string problem;
            fonts_ = sdl::FontCache::Load(*search.font, problem);
        }
        if (fonts_ != nullptr) {
            drawer = std::make_unique<sdl::SdlRenderer>(renderer_, fonts_.get());
        }
    }
    ~DrawFixture() override {
        drawer.reset();
        fonts_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
        if (!fontDir_.empty()) {
            std::filesystem::remove_all(fontDir_);
        }
    }

    // The drawn colour at a canvas position (in a 540×960 window).
    Pixel At(float canvasX, float canvasY) const {
        return AtPixel(static_cast<int>(canvasX * static_cast<float>(width_) / 1080.0f),
                       static_cast<int>(canvasY * static_cast<float>(height_) / 1920.0f));
    }
    // The drawn colour at a pixel of the window.
    Pixel AtPixel(int x, int y) const {
        // The pitch is in bytes and may exceed the row's width, so the row is found on a byte
        // pointer before the cast to 32-bit pixels. The caller must keep x and y inside the
        // surface.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>(v & 0xFF)};
    }

    // The drawn colours of a canvas rectangle, row by row.
    template <class Visit>
    void ForEachPixel(float canvasX, float canvasY, float canvasW, float canvasH,
                      Visit visit) const {
        const float w = static_cast<float>(width_);
        const float h = static_cast<float>(height_);
        const int x0 = static_cast<int>(canvasX * w / 1080.0f);
        const int y0 = static_cast<int>(canvasY * h / 1920.0f);
        // The far edge is scaled from the sum and left out of the loop, so adjoining rectangles
        // neither overlap nor leave a gap. At width 540, x 10 and width 4 cover columns 5 and 6.
        const int x1 = static_cast<int>((canvasX + canvasW) * w / 1080.0f);
        const int y1 = static_cast<int>((canvasY + canvasH) * h / 1920.0f);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                visit(AtPixel(x, y));
            }
        }
    }

    std::unique_ptr<sdl::SdlRenderer> drawer;

  private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::FontCache> fonts_;
    std::filesystem::path fontDir_;
};

// The tolerance applies to each channel separately and is inclusive: with 3, a channel of 103
// matches 100 and 104 does not.
inline bool Near(Pixel p, int r, int g, int b, int tolerance = 3) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}

}  // namespace sdltest
