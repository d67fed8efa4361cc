// geez-drop: the command line. Everything it does lives in app/Commands.cpp.

#include <sqlite3.h>

#include <cassert>
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/Commands.h"
#include "geez/BuildSettings.h"

int main(int argc, char** argv) {
    // Our stores are a few pages each: SQLite is told not to set aside room for 20 pages in
    // every page cache up front (87 kB each, five of them in a game), but to take pages as they
    // are read. It must be said before the first store opens.
    [[maybe_unused]] const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    assert(configured == SQLITE_OK && "no store is open yet");
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::cerr << "geez-drop: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    const app::Options& options = *parsed.options;
    switch (options.command) {
        case app::Command::Help:
            std::cout << app::Usage();
            return 0;
        case app::Command::Version:
            std::cout << "geez-drop " << GEEZ_VERSION << '\n';
            return 0;
        case app::Command::Numeral:
            return app::RunNumeral(options, std::cout, std::cerr);
        case app::Command::Prefs:
            return app::RunPrefs(options, std::cout, std::cerr);
        case app::Command::Leaderboard:
            return app::RunLeaderboard(options, std::cout, std::cerr);
        case app::Command::Achievements:
            return app::RunAchievements(options, std::cout, std::cerr);
        case app::Command::Reading:
            return app::RunReading(options, std::cout, std::cerr);
        case app::Command::Window:
            break;
    }
    const app::AssetsSearch assets = app::FindOwnAssetsFolder();
    if (!assets.found) {
        std::cerr << "geez-drop: " << app::MissingAssetsMessage(assets) << '\n';
        return 1;
    }
    if (const std::string problem = app::UnreadableLanguagesMessage(*assets.found);
        !problem.empty()) {
        std::cerr << "geez-drop: " << problem << '\n';
        return 1;
    }
    if (options.headless && options.autoplay) {
        const app::AutoplaySummary summary = app::RunHeadlessAutoplay(options, std::cout);
        if (!summary.saved) {
            std::cerr
                << "geez-drop: the games were played but not everything was saved (see above)\n";
            return 1;
        }
        return 0;
    }
    return app::RunWindowGame(options);
}
