#pragma once
// The command line of geez-drop: what to do, and with which settings.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace app {

enum class Command { Window, Numeral, Prefs, Leaderboard, Achievements, Reading, Help, Version };

struct Options {
    Command command = Command::Window;
    bool headless = false;
    bool autoplay = false;
    int games = 1;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshot;
    int frames = 90;
    std::pair<int, int> size{540, 960};  // --size: the window a screenshot stands for
    std::string screen;                  // --screen: which screen a screenshot shows
    std::optional<std::string> lang;     // --lang: one of the game's language codes
    bool reducedMotion = false;          // --reduced-motion: store the choice of reduced motion
    bool noAds = false;                  // --no-ads: no advertising component, no lesson cards
    std::vector<std::string> numbers;    // for `numeral`

    // --quiz-accuracy: the built-in player's chance of reading each sign right, by value.
    std::optional<std::map<std::int32_t, double>> quizAccuracy;
    // --consent-region: eea or other for this run; none: the build's choice.
    std::optional<std::string> consentRegion;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
// $XDG_DATA_HOME/geez-drop, else ~/.local/share/geez-drop; none when neither variable holds an
// absolute path.
std::optional<std::filesystem::path> DefaultDataDir();
// The message for a run that has no data folder.
extern const char* const kNoDataDir;
// The running executable's assets folder (see app/AssetsFolder.h).
std::filesystem::path AssetsFolder();
// Stores `code` (one of the game's languages) as the language chooser would: the code and its
// position in the chooser. Call it before the scene loads.
void StoreLanguageChoice(engine::PreferenceStore& prefs, std::string_view code);
// Stores what the command line chose before the scene loads: the language, reduced motion.
void StoreChoices(engine::PreferenceStore& prefs, const Options& options);

}  // namespace app
