// Where the game keeps its data, and what the listing commands do when they cannot read it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "tests/FreshDir.h"
#include "tests/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

using testenv::ScopedEnv;

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::optional<fs::path> expected;
};

class DataDirTest : public ::testing::TestWithParam<DataDirCase> {};

// The XDG rules: an absolute XDG_DATA_HOME, else HOME's .local/share; relative values do not
// count, and with neither there is no data folder at all (never the working folder).
TEST_P(DataDirTest, FollowsTheXdgRules) {
    const DataDirCase& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(app::DefaultDataDir(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirTest,
    ::testing::Values(DataDirCase{"XdgFirst", "/data", "/home/p", fs::path("/data/geez-drop")},
                      DataDirCase{"HomeWithoutXdg", nullptr, "/home/p",
                                  fs::path("/home/p/.local/share/geez-drop")},
                      DataDirCase{"EmptyXdgIsUnset", "", "/home/p",
                                  fs::path("/home/p/.local/share/geez-drop")},
                      DataDirCase{"RelativeXdgIgnored", "data", "/home/p",
                                  fs::path("/home/p/.local/share/geez-drop")},
                      DataDirCase{"RelativeHomeIgnored", nullptr, "home", std::nullopt},
                      DataDirCase{"Neither", nullptr, nullptr, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

app::Options Parse(std::vector<std::string> args) {
    auto parsed = app::ParseCommandLine(args);
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options.value_or(app::Options{});
}

// Every listing command: a folder it cannot read is an error with its reason and exit 1 (it
// used to abort); no data folder at all is an error too; a folder with nothing yet lists
// nothing and succeeds.
TEST(ListingCommandsTest, SayWhyTheyCannotReadTheFolder) {
    const fs::path dir = testdirs::FreshDir("geez-list");
    ASSERT_FALSE(dir.empty());
    fs::create_directory_symlink(dir / "loop", dir / "loop");  // stat fails on it, even as root
    using Command = int (*)(const app::Options&, std::ostream&, std::ostream&);
    for (Command run :
         {Command{app::RunPrefs}, Command{app::RunLeaderboard}, Command{app::RunAchievements}}) {
        std::ostringstream out, err;
        EXPECT_EQ(run(Parse({"prefs", "--data-dir", (dir / "loop" / "x").string()}), out, err), 1);
        EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();

        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        std::ostringstream out2, err2;
        EXPECT_EQ(run(Parse({"prefs"}), out2, err2), 1);
        EXPECT_NE(err2.str().find("no data folder"), std::string::npos) << err2.str();

        std::ostringstream out3, err3;
        EXPECT_EQ(run(Parse({"prefs", "--data-dir", (dir / "fresh").string()}), out3, err3), 0);
        EXPECT_EQ(err3.str(), "");
    }
    fs::remove_all(dir);
}

TEST(ScreenshotOptionTest, TakesOnlyPngNames) {
    for (const char* name : {"shot.png", "SHOT.PNG", "a/b.Png"}) {
        EXPECT_TRUE(app::ParseCommandLine({"--screenshot", name}).options) << name;
    }
    for (const char* name : {"shot.jpg", "shot", "shot.png.bmp"}) {
        const auto parsed = app::ParseCommandLine({"--screenshot", name});
        EXPECT_FALSE(parsed.options) << name;
        EXPECT_NE(parsed.error.find(".png"), std::string::npos) << parsed.error;
    }
}

}  // namespace
