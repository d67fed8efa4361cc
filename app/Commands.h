#pragma once
// What each command of geez-drop does. Each returns the process exit status.

#include <iosfwd>

#include "app/CommandLine.h"
#include "backends/sdl/SdlApp.h"

namespace app {

int RunNumeral(const Options& options, std::ostream& out, std::ostream& err);
int RunPrefs(const Options& options, std::ostream& out, std::ostream& err);
// The local leaderboard, best first: RANK<TAB>SCORE<TAB>DATE.
int RunLeaderboard(const Options& options, std::ostream& out, std::ostream& err);
// Every achievement of the game: ID<TAB>NAME<TAB>UNLOCKED-DATE (empty while locked).
int RunAchievements(const Options& options, std::ostream& out, std::ostream& err);

struct AutoplaySummary {
    int games = 0;
    std::uint64_t frames = 0;
    int best = 0;
    double mean = 0;
    int capped = 0;  // games the runner had to end because they ran too long
    double seconds = 0;
    bool saved = true;  // false when a store could not use its file or lost writes at the end
};
// Plays whole games headless with the built-in player; prints the summary line. Problems of the
// store go to stderr as it opens.
// What the player reads, sign by sign: SIGN<TAB>VALUE<TAB>SEEN<TAB>RIGHT<TAB>WRONG<TAB>BOX.
int RunReading(const Options& options, std::ostream& out, std::ostream& err);

AutoplaySummary RunHeadlessAutoplay(const Options& options, std::ostream& out);
std::string FormatSummary(const AutoplaySummary& summary);
// The game window (or, with --screenshot, one picture of it drawn without a display).
int RunWindowGame(const Options& options);

// What RunWindowGame opens: the window's options and the game's hooks on it (the start-up
// benchmark opens the same).
struct WindowGame {
    sdl::WindowOptions window;
    sdl::WindowHooks hooks;
};
WindowGame MakeWindowGame(const Options& options);

}  // namespace app
