/*
 * Carries out the commands: the listings print tab-separated rows from stored data, and the two
 * ways of playing set up an engine, the desktop services and the game scene. The listings find
 * their file through the same data folder rule as the game, and treat a file that does not exist
 * yet as an empty result, not an error. Headless play drives the frames in its own loop, while the
 * window game hands its work to hooks that the window backend calls. Both give the engine its
 * seed, the stored choices and the services before the scene is built.
 */
#include "app/Commands.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "app/DesktopServices.h"
#include "app/ScreenDriver.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/sdl/SdlApp.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/numerals/GeezConverter.h"
#include "game/numerals/NumeralSigns.h"
#include "game/scene/GameScene.h"
#include "game/services/GPGSIds.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"
#include "services/desktop/StoredReadingProgress.h"

namespace app {

namespace {

// The folder given on the command line, else the usual one; none when there is neither.
std::optional<std::filesystem::path> DataDir(const Options& options) {
    // A folder from the command line wins outright; the environment is not looked at then.
    return options.dataDir ? options.dataDir : DefaultDataDir();
}

std::optional<std::filesystem::path> PrefsFile(const Options& options) {
    const auto dir = DataDir(options);
    return dir ? std::optional(*dir / "prefs.db") : std::nullopt;
}

// Whether a listing command has a file to read: false when there is none yet (nothing to
// list, and the file is not created just to list it) and when the folder cannot be read (said
// on `err`, and `failed` is set).
bool CanList(const std::filesystem::path& file, std::ostream& err, bool& failed) {
    std::error_code error;
    // A file that is simply absent leaves `error` clear and gives false. `error` is set for other
    // trouble, such as a folder without permission, which is how "nothing yet" and "cannot tell"
    // are kept apart.
    const bool exists = std::filesystem::exists(file, error);
    if (error) {
        err << "geez-drop: cannot read " << file.string() << ": " << error.message() << '\n';
        failed = true;
        return false;
    }
    return exists;
}

struct AchievementName {
    const char* id;
    const char* name;
};

// The order here is the order printed, and an id must match the stored one exactly for its unlock
// date to show.
constexpr AchievementName kAchievements[] = {
    {game::GPGSIds::achievement_sign_in, "Signed in"},
    {game::GPGSIds::achievement_reach1000, "Reach 1000"},
    {game::GPGSIds::achievement_reach10000, "Reach 10000"},
    {game::GPGSIds::achievement_reach_20000, "Reach 20000"},
    {game::GPGSIds::achievement_reach30000, "Reach 30000"},
};

// A game the built-in player has not lost after this many frames (an hour of play) is ended,
// so a run always finishes.
constexpr std::uint64_t kMaxFramesPerGame = 30ull * 60 * 60;

}  // namespace

// Reads all the numbers before printing the first line, so one bad argument gives status 2 and no
// partial output. The first column repeats the text as typed: 007 prints as 007, though the value
// converted is 7.
int RunNumeral(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<std::int32_t> values;
    for (const std::string& text : options.numbers) {
        std::int32_t value = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) {
            err << "geez-drop: '" << text
                << "' is not a whole number from -2147483648 to 2147483647\n";
            return 2;
        }
        values.push_back(value);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int32_t n = values[i];
        out << options.numbers[i] << '\t' << game::GeezConverter::ToNumber(n) << '\t'
            << game::GeezConverter::ToEnglish(n) << '\t' << game::GeezConverter::ToAmharic(n)
            << '\n';
    }
    return 0;
}

int RunPrefs(const Options& options, std::ostream& out, std::ostream& err) {
    const auto dir = DataDir(options);
    if (!dir) {
        err << "geez-drop: " << kNoDataDir << '\n';
        return 1;
    }
    const std::filesystem::path file = *dir / "prefs.db";
    bool failed = false;
    if (!CanList(file, err, failed)) {
        // No file yet means an empty listing and status 0.
        return failed ? 1 : 0;
    }
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);  // only problems; stdout is the listing
    engine::PreferenceStore prefs(log);
    if (!prefs.Open(file)) {
        return 1;  // the store said why
    }
    for (const auto& [key, value] : prefs.All()) {
        out << key << '\t' << value << '\n';
    }
    return 0;
}

namespace {

// The game-services file of a listing command, opened; none (with `status` set) when there is
// nothing to list or it cannot be read.
std::unique_ptr<game::LocalGameServices> OpenServicesToList(const Options& options,
                                                            engine::Log& log, std::ostream& err,
                                                            int& status) {
    // A null result has two meanings that only `status` separates: 0 when there is no file yet, 1
    // when something failed. Callers must look at it before treating null as an error.
    status = 0;
    const auto dir = DataDir(options);
    if (!dir) {
        err << "geez-drop: " << kNoDataDir << '\n';
        status = 1;
        return nullptr;
    }
    const std::filesystem::path file = *dir / game::LocalGameServices::kFileName;
    bool failed = false;
    if (!CanList(file, err, failed)) {
        status = failed ? 1 : 0;
        return nullptr;
    }
    auto services = std::make_unique<game::LocalGameServices>(log);
    if (!services->Open(file)) {
        status = 1;
        return nullptr;
    }
    return services;
}

}  // namespace

int RunLeaderboard(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);
    int status = 0;
    const auto services = OpenServicesToList(options, log, err, status);
    if (services == nullptr) {
        return status;
    }
    std::size_t rank = 0;
    // Ranks are plain positions in the returned order, so two rows with equal scores get different
    // ranks.
    for (const auto& row : services->Leaderboard(game::GPGSIds::leaderboard_dovanta_score_board)) {
        out << ++rank << '\t' << row.score << '\t' << row.date << '\n';
    }
    return 0;
}

int RunAchievements(const Options& options, std::ostream& out, std::ostream& err) {
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);
    int status = 0;
    const auto services = OpenServicesToList(options, log, err, status);
    // Tests the status and not the pointer, unlike RunLeaderboard: with no file yet the pointer is
    // null and the status 0, and the full list must still be printed with every achievement
    // locked.
    if (status != 0) {
        return status;
    }
    std::vector<game::LocalGameServices::AchievementRow> rows;
    if (services != nullptr) {
        rows = services->Achievements();
    }
    for (const AchievementName& achievement : kAchievements) {
        std::string unlocked;
        // Without a matching row `unlocked` stays empty, which leaves the last column blank for a
        // locked achievement.
        for (const auto& row : rows) {
            if (row.id == achievement.id) {
                unlocked = row.unlocked;
            }
        }
        out << achievement.id << '\t' << achievement.name << '\t' << unlocked << '\n';
    }
    return 0;
}

int RunReading(const Options& options, std::ostream& out, std::ostream& err) {
    const auto dir = DataDir(options);
    if (!dir) {
        err << "geez-drop: " << kNoDataDir << '\n';
        return 1;
    }
    const std::filesystem::path file = *dir / game::LocalGameServices::kFileName;
    bool failed = false;
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);
    game::StoredReadingProgress progress(log);
    // Three cases: the file exists and is opened, the check failed and the command stops, or there
    // is no file and an empty store in memory supplies the rows. `failed` has a meaning only after
    // CanList has returned false.
    if (CanList(file, err, failed)) {
        if (!progress.Open(file)) {
            return 1;  // the store said why
        }
    } else if (failed) {
        return 1;
    } else {
        progress.OpenInMemory();  // nothing read yet: every sign unmet, the file not made
    }
    for (const auto& row : progress.Rows()) {
        out << game::NumeralSigns::Text(row.sign) << '\t' << row.sign << '\t' << row.seen << '\t'
            << row.right << '\t' << row.wrong << '\t' << row.box << '\n';
    }
    return 0;
}

// The built-in player, reading quiz cards as the command line says.
game::AutoPlayer MakePlayer(const Options& options, std::uint64_t seed) {
    // Mixing the seed with a different constant for each use gives the player and its quiz reader
    // starting points of their own, apart from the engine's, while one seed still fixes all three.
    // Seed 1 gives the player 0x5EEC and the reader 0x9A13.
    game::AutoPlayer player(seed ^ 0x5EEDull);
    if (options.quizAccuracy) {
        player.ReadQuizzesWith(game::QuizReader(*options.quizAccuracy, seed ^ 0x9A12ull));
    }
    return player;
}

// Steps the game one frame at a time until the wanted number of games has ended, then gathers the
// figures and prints them. Games are counted by watching the state change between frames, so
// `last` must hold the state of the frame before.
AutoplaySummary RunHeadlessAutoplay(const Options& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    const auto prefsFile = PrefsFile(options);
    if (!prefsFile) {
        std::cerr << "geez-drop: " << kNoDataDir << "; this run saves nothing\n";
    }
    // Problems of the store are said as it opens, before the first game.
    headless::HeadlessRunner runner(prefsFile, /*echoLog=*/true);
    engine::Engine& engine = runner.engine();
    // Without --seed this is 1, not a random number as in the window game.
    engine.random().Seed(options.seed);
    engine.SetAssetsFolder(AssetsFolder());
    StoreChoices(runner.prefs(), options);
    // Declared after the runner and so destroyed before it: the destructor uninstalls the services
    // from an engine that must still exist. Swapping the two declarations would break that.
    DesktopServices services(options, DataDir(options).value_or(std::filesystem::path()));
    services.Install(engine);
    engine.AddScene(std::string(game::kGameSceneName),
                    [](engine::Scene& s) { game::BuildGameScene(s); });
    engine.LoadScene(0);

    game::AutoPlayer player = MakePlayer(options, options.seed);
    AutoplaySummary summary;
    double total = 0;
    game::GameState last = game::GameState::Prepare;
    std::uint64_t gameStart = 0;
    while (summary.games < options.games) {
        // The player decides from the state the previous step left, and its input must be in place
        // before the step that uses it.
        game::ApplyPointerCommand(player.Next(engine), runner.input());
        runner.Step();
        const game::GameManager* gm = game::GameManager::Instance.get();
        // The manager may not exist in a given frame; Prepare then stands in, which neither starts
        // nor ends a game.
        const game::GameState state = gm != nullptr ? gm->gameState() : game::GameState::Prepare;
        if (state == game::GameState::Playing && last != game::GameState::Playing) {
            gameStart = runner.frames();
        }
        // The limit is 30 * 60 * 60 = 108000 frames, counted from the frame where Playing was
        // entered. `continue` leaves `last` at Playing, so the branch below still sees the change
        // to GameOver and counts the capped game in `games` and in the mean.
        if (state == game::GameState::Playing && runner.frames() - gameStart > kMaxFramesPerGame) {
            ++summary.capped;
            game::GameManager::Instance->GameOver();
            continue;
        }
        // True only on the frame where the state becomes GameOver. Without the test on `last`, a
        // game would be counted again for each frame spent on that screen.
        if (state == game::GameState::GameOver && last != game::GameState::GameOver) {
            ++summary.games;
            total += game::ScoreManager::Instance->Score;
        }
        last = state;
    }
    summary.frames = runner.frames();
    // Comes from the stored high score and not from this loop, so with a kept data folder it can
    // be a score from an earlier run.
    summary.best = runner.prefs().GetInt(game::ScoreManager::HIGHSCORE, 0);
    // Called on a line of its own so that the writes are finished even when the preferences have
    // already failed; inside the && below it could be skipped. A run without a data folder does
    // not count as unsaved on account of its preferences.
    const bool servicesSaved = services.FinishWrites();
    summary.saved = (!prefsFile || runner.prefs().IsPersistent()) && servicesSaved;
    // Cannot divide by zero after a parsed command line: --games is at least 1, and the loop ends
    // only once that many games are counted.
    summary.mean = total / summary.games;
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << FormatSummary(summary) << '\n';
    return summary;
}

// Only prepares the window and its hooks; no engine exists yet. The hooks run after this function
// has returned, so they hold copies or shared pointers and no reference to anything local.
WindowGame MakeWindowGame(const Options& options) {
    WindowGame made;
    sdl::WindowOptions& window = made.window;
    const auto dataDir = DataDir(options);
    if (!dataDir) {
        std::cerr << "geez-drop: " << kNoDataDir << "; this game saves nothing\n";
    }
    // An empty path is the sign for "no data folder"; DesktopServices then opens its store in
    // memory.
    window.dataDir = dataDir.value_or(std::filesystem::path());
    window.assetsFolder = AssetsFolder();
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    window.width = options.size.first;
    window.height = options.size.second;
    // Drawn once and shared by the built-in player and the engine, so both follow the same number
    // whether it was given or random.
    const std::uint64_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::random_device{}());
    auto player = std::make_shared<game::AutoPlayer>(MakePlayer(options, seed));
    sdl::WindowHooks& hooks = made.hooks;
    // The desktop's services, kept for the whole run.
    auto services = std::make_shared<DesktopServices>(options, window.dataDir);
    hooks.beforeClose = [services](engine::Engine& engine) {
        services->FinishWrites();
        services->Uninstall(engine);  // the engine goes before the services
    };
    hooks.addScenes = [seed, options, services](engine::Engine& engine) {
        // The seed, the choices and the services all come before AddScene, so they are in place by
        // the time the scene is built.
        engine.random().Seed(seed);
        StoreChoices(engine.prefs(), options);
        services->Install(engine);
        engine.AddScene(std::string(game::kGameSceneName),
                        [](engine::Scene& scene) { game::BuildGameScene(scene); });
    };
    if (options.autoplay) {
        hooks.beforeFrame = [player](engine::Engine& engine, sdl::SdlInput& input) {
            game::ApplyPointerCommand(player->Next(engine), input);
        };
    }
    // Both hooks share one driver. They stay unset unless a picture is wanted and a screen is
    // named, so --screen alone changes nothing in a normal game.
    if (options.screenshot && !options.screen.empty()) {
        auto driver = std::make_shared<ScreenDriver>(options.screen, options.autoplay);
        hooks.shotReady = [driver](engine::Engine& engine) { return driver->Ready(engine); };
        hooks.shotMissed = [driver](const engine::Engine& engine, int frames) {
            return driver->WhyNot(engine, frames);
        };
    }
    return made;
}

int RunWindowGame(const Options& options) {
    // Kept in a local until RunWindow returns, which keeps the services and the player held by the
    // hooks alive for the whole run.
    const WindowGame game = MakeWindowGame(options);
    return sdl::RunWindow(game.window, game.hooks);
}

std::string FormatSummary(const AutoplaySummary& s) {
    char line[256];
    // The frame count is cast because %llu needs exactly unsigned long long, which uint64_t is not
    // on every platform. The last argument avoids dividing by zero seconds: 5400 frames in 2
    // seconds print fps=2700, and a time of 0 prints fps=0.
    std::snprintf(line, sizeof line,
                  "games=%d frames=%llu best=%d mean=%.2f capped=%d seconds=%.3f fps=%.0f", s.games,
                  static_cast<unsigned long long>(s.frames), s.best, s.mean, s.capped, s.seconds,
                  s.seconds > 0 ? static_cast<double>(s.frames) / s.seconds : 0.0);
    return line;
}

}  // namespace app
