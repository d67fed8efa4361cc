// The desktop platform: quitting reaches the window's event loop, and an address that is not
// for the browser never reaches the desktop's opener.

#include "backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.SetEcho(false);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    engine::Log log;
    sdl::SdlPlatform platform{log};
};

TEST_F(SdlPlatformTest, QuitAsksTheWindowToClose) {
    platform.Quit();
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(SdlPlatformTest, OnlyWebAddressesAreOpened) {
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", ""}) {
        const std::size_t before = log.ErrorCount();
        platform.OpenURL(bad);
        EXPECT_EQ(log.ErrorCount(), before + 1) << bad;
        EXPECT_TRUE(log.Lines().back().text.starts_with("Refused")) << bad;
    }
}

}  // namespace
