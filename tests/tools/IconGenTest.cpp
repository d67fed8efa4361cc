// The icons the build draws: the window icon loads with SDL's own BMP reader, the desktop's
// PNG icons with SDL2_image's reader, each at its size and with its alpha: round corners see
// through, the board is solid.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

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

// Checks a loaded icon of `size` pixels and frees it. The points are on the 64-pixel grid the
// icon is drawn on.
void ExpectIcon(SDL_Surface* loaded, int size) {
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    const auto at = [size](int grid) { return grid * size / 64; };
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(AlphaAt(icon, at(x), at(y)), 0) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{32, 32}, {10, 32}, {32, 2}, {60, 32}}) {
        EXPECT_EQ(AlphaAt(icon, at(x), at(y)), 255) << x << "," << y;
    }
    SDL_FreeSurface(icon);
}

TEST(IconGenTest, TheWindowIconLoadsWithRoundSeeThroughCorners) {
    ExpectIcon(SDL_LoadBMP(GEEZ_ICON_FILE), 64);
}

class DesktopIconTest : public testing::TestWithParam<int> {};

TEST_P(DesktopIconTest, LoadsAsAPngOfItsSizeWithRoundSeeThroughCorners) {
    const int size = GetParam();
    void* images = SDL_LoadObject("libSDL2_image-2.0.so.0");
    ASSERT_NE(images, nullptr) << SDL_GetError();
    using LoadPng = SDL_Surface* (*)(SDL_RWops*);
    const auto load = reinterpret_cast<LoadPng>(SDL_LoadFunction(images, "IMG_LoadPNG_RW"));
    ASSERT_NE(load, nullptr) << SDL_GetError();
    const std::string file = std::string(GEEZ_ICON_FOLDER) + "/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/apps/geez-drop.png";
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    ASSERT_NE(stream, nullptr) << file << ": " << SDL_GetError();
    ExpectIcon(load(stream), size);
    SDL_RWclose(stream);
    SDL_UnloadObject(images);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesktopIconTest, testing::Values(48, 64, 128, 256));

}  // namespace
