// The window icon the build draws loads with SDL's own BMP reader, with its alpha: round
// corners see through, the board is solid.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

namespace {

std::uint8_t AlphaAt(SDL_Surface* icon, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(icon->pixels) + y * icon->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    SDL_GetRGBA(pixel, icon->format, &r, &g, &b, &a);
    return a;
}

TEST(IconGenTest, TheIconLoadsWithRoundSeeThroughCorners) {
    SDL_Surface* loaded = SDL_LoadBMP(GEEZ_ICON_FILE);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 64);
    EXPECT_EQ(icon->h, 64);
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(AlphaAt(icon, x, y), 0) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{32, 32}, {10, 32}, {32, 2}, {60, 32}}) {
        EXPECT_EQ(AlphaAt(icon, x, y), 255) << x << "," << y;
    }
    SDL_FreeSurface(icon);
}

}  // namespace
