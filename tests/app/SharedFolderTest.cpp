// Two copies of the game playing at once on one data folder, as two processes: neither loses
// the other's games or best score.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "tests/FreshDir.h"
#include "tests/SoakSize.h"
#include "tests/TestStore.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDir() {
    return testdirs::FreshDir("geez-shared");
}

// Games each copy plays: fewer under the sanitizers; GEEZ_SOAK_GAMES asks for more.
int GamesEach() {
    return testsoak::Games("GEEZ_SOAK_GAMES", 4, 1);
}

app::Options Autoplay(const std::string& seed, const fs::path& dir) {
    auto parsed =
        app::ParseCommandLine({"--headless", "--autoplay", "--games", std::to_string(GamesEach()),
                               "--seed", seed, "--data-dir", dir.string()});
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options.value_or(app::Options{});
}

int Stored(const fs::path& dir, const char* key) {
    testdirs::TestStore prefs;
    EXPECT_TRUE(prefs.Open(dir / "prefs.db"));
    return prefs.GetInt(key, -1);
}

// A child process plays the games and leaves; the parent only waits.
pid_t PlayInChild(const std::string& seed, const fs::path& dir) {
    const pid_t child = fork();
    if (child == 0) {
        std::ostringstream out;
        const auto summary = app::RunHeadlessAutoplay(Autoplay(seed, dir), out);
        _exit(summary.games == GamesEach() ? 0 : 1);
    }
    return child;
}

TEST(SharedFolderTest, TwoCopiesAtOnceKeepEveryGameAndTheHigherBest) {
    // Each seed alone first, for the best it reaches.
    std::vector<int> bests;
    for (const char* seed : {"31", "22"}) {
        const fs::path alone = FreshDir();
        std::ostringstream out;
        ASSERT_EQ(app::RunHeadlessAutoplay(Autoplay(seed, alone), out).games, GamesEach());
        bests.push_back(Stored(alone, "HIGHSCORE"));
        fs::remove_all(alone);
    }
    ASSERT_NE(bests[0], bests[1]) << "pick seeds whose bests differ";

    const fs::path shared = FreshDir();
    const pid_t first = PlayInChild("31", shared);
    const pid_t second = PlayInChild("22", shared);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (pid_t child : {first, second}) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Stored(shared, "GAMECOUNT"), 2 * GamesEach());
    EXPECT_EQ(Stored(shared, "HIGHSCORE"), std::max(bests[0], bests[1]));
    fs::remove_all(shared);
}

}  // namespace
