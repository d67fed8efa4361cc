/*
 * Turns the program's arguments into an Options value or one error message, and works out the
 * default data and assets folders. Parsing reads left to right: an optional command word first,
 * then options that each check their own value, and last the rules that concern several options
 * together. Nothing is run or stored here, so a refused command line has no side effects. The
 * names allowed for screens, languages and consent regions come from the classes that use them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/AssetsFolder.h"
#include "app/ScreenDriver.h"
#include "game/autoplay/QuizReader.h"
#include "game/screens/LangDropDown.h"
#include "services/desktop/LocalConsentService.h"

namespace app {

namespace {

// Accepts the text only when the whole of it is one number that fits T. "12x" fails because
// reading stops at the x, "+5" because from_chars takes no plus sign, and "-1" when T is unsigned.
// `out` may already hold 12 after the failed "12x", so callers must not use it on false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The empty options are what marks a failure; the message alone does not.
ParseResult Fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// The code's position in the language chooser, or -1 for a code the game has no file for.
int LanguagePosition(std::string_view code) {
    const auto& codes = game::LangDropDown::kLanguages;
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

// The names of a list, one after another with `separator` between them.
template <class Names>
std::string Joined(const Names& names, std::string_view separator) {
    // The separator goes in before each name except the first, so two names a and b joined with "
    // or " give "a or b" with nothing trailing.
    std::string list;
    for (std::string_view name : names) {
        if (!list.empty()) {
            list += separator;
        }
        list += name;  // appended in two steps: GCC 12 warns falsely about a + b here
    }
    return list;
}

std::string LanguageList() {
    return Joined(game::LangDropDown::kLanguages, " or ");
}

}  // namespace

// This text is kept by hand. The screen names, the language codes and the defaults of 90 frames
// and 540x960 are repeated from the lists and from Options, so a change there needs one here too.
std::string Usage() {
    return "Usage:\n"
           "  geez-drop [--autoplay] [--seed S] [--data-dir DIR] [--lang eng|amh] "
           "[--reduced-motion] [--consent-region eea|other]\n"
           "      play the game (with --autoplay the built-in player plays, game after game)\n"
           "      --reduced-motion stores the choice of reduced motion (no slides, pops or fades)\n"
           "      --consent-region eea|other: whether the consent form asks (the build's choice "
           "by default)\n"
           "      --no-ads leaves out the lesson banner and the lesson cards (any command)\n"
           "  geez-drop --screenshot FILE.png [--frames N] [--autoplay] [--seed S]\n"
           "      run N frames (default 90) without a display and save the picture\n"
           "      (--screen start|game|game-over|pause|settings|info|lesson|about|exit|\n"
           "      consent|interstitial|leaderboard|toast|reading|\n"
           "      first-sight|progress|paused-reading picks a screen)\n"
           "      --size WxH: the window it stands for, 540x960 by default\n"
           "  geez-drop --headless --autoplay [--games N] [--seed S] [--data-dir DIR] [--lang L]\n"
           "      [--quiz-accuracy SIGN=CHANCE,...]\n"
           "      let the built-in player play N games with no window and print a summary\n"
           "      --lang stores the language (eng: English, amh: Amharic) before the game starts\n"
           "      --quiz-accuracy SIGN=CHANCE,... (e.g. ፭=0.2,፻=0.5 or 5=0.2,100=0.5): the\n"
           "      built-in player reads each sign right with this chance (1 for signs not given)\n"
           "      and learns: each quiz about a sign takes 3/10 off its chance of a miss\n"
           "  geez-drop numeral N...\n"
           "      print each N with its Ge'ez numeral, English and Amharic words\n"
           "  geez-drop prefs [--data-dir DIR]\n"
           "      print the stored preferences\n"
           "  geez-drop leaderboard [--data-dir DIR]\n"
           "      print the local leaderboard, best first: RANK, SCORE and DATE\n"
           "  geez-drop achievements [--data-dir DIR]\n"
           "      print the achievements: ID, NAME and the date each was unlocked\n"
           "  geez-drop reading [--data-dir DIR]\n"
           "      print what the player reads: SIGN, VALUE, SEEN, RIGHT, WRONG and review BOX\n"
           "      (box 0: never asked; 1: read wrong last time; up to 5: read right five times)\n"
           "  geez-drop --help | --version\n";
}

std::optional<std::filesystem::path> DefaultDataDir() {
    // Relative values are ignored, as the XDG rules say: they would move with the working folder.
    const auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);
        // An empty variable is refused here as well: its first character is the terminator, not a
        // slash.
        if (value == nullptr || *value != '/') {
            return std::nullopt;
        }
        return std::filesystem::path(value);
    };
    if (auto xdg = absolute("XDG_DATA_HOME")) {
        return *xdg / "geez-drop";
    }
    if (auto home = absolute("HOME")) {
        return *home / ".local" / "share" / "geez-drop";
    }
    return std::nullopt;
}

const char* const kNoDataDir =
    "no data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path "
    "(choose one with --data-dir DIR)";

std::filesystem::path AssetsFolder() {
    const AssetsSearch search = FindOwnAssetsFolder();
    assert(!search.tried.empty());
    // Falls back to the last candidate, so the caller gets a path even when no assets exist there.
    // `tried` cannot be empty, because the search records each candidate before testing it and
    // there are two of them.
    return search.found.value_or(search.tried.back());  // main() says when nothing was found
}

// The first bad argument ends the parse with its message and drops everything read so far. A
// repeated option overwrites the earlier value: `--seed 1 --seed 2` leaves 2.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    std::size_t i = 0;
    if (!args.empty() && args[0] == "numeral") {
        o.command = Command::Numeral;
        // Everything after the word is taken as it stands, before the option loop can see it, so
        // `numeral -5` passes a negative number instead of failing as an unknown option.
        // RunNumeral checks the numbers.
        o.numbers.assign(args.begin() + 1, args.end());
        if (o.numbers.empty()) {
            return Fail("numeral needs at least one number");
        }
        return {o, {}};
    }
    // A command word counts only as the first argument; later on, the loop refuses it as an
    // unknown option. Starting at 1 steps over the word, and the options after it are read as
    // usual.
    if (!args.empty() && args[0] == "prefs") {
        o.command = Command::Prefs;
        i = 1;
    } else if (!args.empty() && args[0] == "leaderboard") {
        o.command = Command::Leaderboard;
        i = 1;
    } else if (!args.empty() && args[0] == "achievements") {
        o.command = Command::Achievements;
        i = 1;
    } else if (!args.empty() && args[0] == "reading") {
        o.command = Command::Reading;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Must be tested before args[i + 1] or args[++i] is touched. The conditions below rely on
        // || stopping at !hasValue, so that neither reads past the end nor moves `i` when the
        // value is missing.
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option further along still fails, and the later
            // of --help and --version wins. Either one also replaces a command word given first.
            o.command = Command::Help;
        } else if (a == "--version") {
            o.command = Command::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--games") {
            if (!hasValue || !ParseNumber(args[++i], o.games) || o.games < 1) {
                return Fail("--games needs a whole number of at least 1");
            }
        } else if (a == "--seed") {
            if (!hasValue || !ParseNumber(args[++i], o.seed)) {
                return Fail("--seed needs a whole number from 0 to 18446744073709551615");
            }
            // Tells a given seed of 1 from the default 1: without this flag the window game draws
            // a random seed.
            o.seedGiven = true;
        } else if (a == "--screenshot") {
            if (!hasValue || args[i + 1].empty()) {
                return Fail("--screenshot needs a file name");
            }
            o.screenshot = std::filesystem::path(args[++i]);
            // Only this copy is lowered, so Shot.PNG passes and the file keeps the name the player
            // typed. The unsigned char matters because tolower is undefined for negative values.
            std::string extension = o.screenshot->extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension != ".png") {
                return Fail("--screenshot writes a PNG picture; give a file name ending in .png");
            }
        } else if (a == "--screen") {
            const auto& screens = ScreenDriver::kScreens;
            if (!hasValue || std::find(std::begin(screens), std::end(screens), args[i + 1]) ==
                                 std::end(screens)) {
                return Fail("--screen needs one of " + Joined(screens, ", "));
            }
            o.screen = args[++i];
        } else if (a == "--size") {
            // WxH: the window a screenshot stands for, from the smallest the game opens at.
            int w = 0;
            int h = 0;
            char x = 0;
            char rest = 0;
            // Exactly three fields must be filled. "405x720" gives 405, x and 720 and stops at the
            // end; "405x720p" also fills `rest`, which makes four, and "405" fills only one. Both
            // are refused.
            if (!hasValue || std::sscanf(args[i + 1].c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 ||
                x != 'x' || w < 100 || h < 100 || w > 4000 || h > 4000) {
                return Fail("--size needs a window size such as 405x720 (100 to 4000 each way)");
            }
            ++i;
            o.size = {w, h};
        } else if (a == "--frames") {
            if (!hasValue || !ParseNumber(args[++i], o.frames) || o.frames < 1) {
                return Fail("--frames needs a whole number of at least 1");
            }
        } else if (a == "--data-dir") {
            if (!hasValue || args[i + 1].empty()) {
                return Fail("--data-dir needs a folder");
            }
            o.dataDir = std::filesystem::path(args[++i]);
        } else if (a == "--lang") {
            // Only membership counts here; the position itself is not kept, just the code.
            if (!hasValue || LanguagePosition(args[i + 1]) < 0) {
                return Fail("--lang needs a language code: " + LanguageList());
            }
            o.lang = args[++i];
        } else if (a == "--reduced-motion") {
            o.reducedMotion = true;
        } else if (a == "--consent-region") {
            // Checked now but kept as text. DesktopServices parses it again and asserts that it is
            // valid, so this test must stay at least as strict as that one.
            if (!hasValue || !game::LocalConsentService::ParseRegion(args[i + 1])) {
                return Fail("--consent-region needs eea (consent is asked) or other (it is not)");
            }
            o.consentRegion = args[++i];
        } else if (a == "--quiz-accuracy") {
            // This text is shown when no value follows, since Parse is not called then; otherwise
            // Parse has the chance to replace it with its own reason.
            std::string error = "a list is missing";
            if (!hasValue || !(o.quizAccuracy = game::QuizReader::Parse(args[++i], error))) {
                return Fail("--quiz-accuracy needs SIGN=CHANCE,...: " + error);
            }
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    // Waits until the loop is done because the options may come in either order. Only the game
    // itself is held to this rule, so `--headless --help` is accepted.
    if (o.command == Command::Window && o.headless && !o.autoplay) {
        return Fail("--headless runs only with --autoplay");
    }
    // Holds whatever the command is, unlike the rule above.
    if (o.headless && o.screenshot) {
        return Fail("--screenshot draws a picture; it does not go with --headless");
    }
    return {o, {}};
}

}  // namespace app
