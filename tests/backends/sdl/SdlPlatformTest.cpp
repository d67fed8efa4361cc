// The desktop platform: quitting reaches the window's event loop, and an address that is not
// for the browser never reaches the desktop's opener.

#include "backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/FreshDir.h"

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

// The desktop's opener, as a script of the test's own on PATH: it exits with `status`.
class OpenerTest : public SdlPlatformTest {
  protected:
    void SetUp() override {
        SdlPlatformTest::SetUp();
        dir = testdirs::FreshDir("geez-opener");
        ASSERT_FALSE(dir.empty());
        if (const char* path = std::getenv("PATH")) {
            oldPath = path;
        }
        setenv("PATH", dir.c_str(), 1);
        engine::Platform::LinkFailed.Subscribe(this, &OnFailed);
    }
    void TearDown() override {
        engine::Platform::LinkFailed.Unsubscribe(this, &OnFailed);
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
        SdlPlatformTest::TearDown();
    }
    static void OnFailed(void* self, std::string_view address) {
        static_cast<OpenerTest*>(self)->failed.emplace_back(address);
    }
    void InstallOpener(int status) {
        const std::filesystem::path script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::filesystem::path dir;
    std::string oldPath;
    std::vector<std::string> failed;
};

// No opener at all: said at once, with the address, which the game is told of.
TEST_F(OpenerTest, NoOpenerIsSaidAtOnce) {
    platform.OpenURL("https://example.org/a");
    ASSERT_EQ(failed, std::vector<std::string>{"https://example.org/a"});
    EXPECT_NE(log.Lines().back().text.find("no program to open web addresses"), std::string::npos)
        << log.Lines().back().text;
}

// An opener that fails (no browser) is heard of once it has finished, on the next delivery.
TEST_F(OpenerTest, AFailingOpenerIsSaidWhenItHasFinished) {
    InstallOpener(3);
    platform.OpenURL("https://example.org/b");
    EXPECT_TRUE(failed.empty());
    platform.WaitForOpeners();
    platform.DeliverFailures();
    ASSERT_EQ(failed, std::vector<std::string>{"https://example.org/b"});
    EXPECT_NE(log.Lines().back().text.find("exit status 3"), std::string::npos)
        << log.Lines().back().text;
    platform.DeliverFailures();
    EXPECT_EQ(failed.size(), 1u);
}

TEST_F(OpenerTest, AWorkingOpenerSaysNothing) {
    InstallOpener(0);
    platform.OpenURL("https://example.org/c");
    platform.WaitForOpeners();
    platform.DeliverFailures();
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
