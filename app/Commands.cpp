#include "app/Commands.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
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
#include "game/scene/GameScene.h"
#include "game/services/GPGSIds.h"
#include "game/services/LocalGameServices.h"
#include "game/services/PlayGameService.h"

namespace app {

namespace {

std::filesystem::path PrefsFile(const Options& options) {
    return options.dataDir.value_or(DefaultDataDir()) / "prefs.db";
}

std::filesystem::path ServicesFile(const Options& options) {
    return options.dataDir.value_or(DefaultDataDir()) / game::LocalGameServices::kFileName;
}

struct AchievementName {
    const char* id;
    const char* name;
};

constexpr AchievementName kAchievements[] = {
    {game::GPGSIds::achievement_sign_in, "Signed in"},
    {game::GPGSIds::achievement_reach1000, "1000 points in one game"},
    {game::GPGSIds::achievement_reach10000, "10000 points in one game"},
    {game::GPGSIds::achievement_reach_20000, "20000 points in one game"},
    {game::GPGSIds::achievement_reach30000, "30000 points in one game"},
};

// A game the built-in player has not lost after this many frames (an hour of play) is ended,
// so a run always finishes.
constexpr std::uint64_t kMaxFramesPerGame = 30ull * 60 * 60;

}  // namespace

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

int RunPrefs(const Options& options, std::ostream& out, std::ostream& /*err*/) {
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);  // only problems; stdout is the listing
    engine::PreferenceStore prefs(log);
    const std::filesystem::path file = PrefsFile(options);
    if (!std::filesystem::exists(file)) {
        return 0;  // nothing stored yet; do not create the file just to list it
    }
    prefs.Open(file);
    for (const auto& [key, value] : prefs.All()) {
        out << key << '\t' << value << '\n';
    }
    return 0;
}

int RunLeaderboard(const Options& options, std::ostream& out, std::ostream& /*err*/) {
    const std::filesystem::path file = ServicesFile(options);
    if (!std::filesystem::exists(file)) {
        return 0;  // nothing submitted yet; do not create the file just to list it
    }
    engine::Log log;
    log.SetEchoLevel(engine::LogLevel::Error);
    game::LocalGameServices services(log);
    services.Open(file);
    std::size_t rank = 0;
    for (const auto& row : services.Leaderboard(game::GPGSIds::leaderboard_dovanta_score_board)) {
        out << ++rank << '\t' << row.score << '\t' << row.date << '\n';
    }
    return 0;
}

int RunAchievements(const Options& options, std::ostream& out, std::ostream& /*err*/) {
    const std::filesystem::path file = ServicesFile(options);
    std::vector<game::LocalGameServices::AchievementRow> rows;
    if (std::filesystem::exists(file)) {
        engine::Log log;
        log.SetEchoLevel(engine::LogLevel::Error);
        game::LocalGameServices services(log);
        services.Open(file);
        rows = services.Achievements();
    }
    for (const AchievementName& achievement : kAchievements) {
        std::string unlocked;
        for (const auto& row : rows) {
            if (row.id == achievement.id) {
                unlocked = row.unlocked;
            }
        }
        out << achievement.id << '\t' << achievement.name << '\t' << unlocked << '\n';
    }
    return 0;
}

AutoplaySummary RunHeadlessAutoplay(const Options& options, std::ostream& out) {
    const auto started = std::chrono::steady_clock::now();
    headless::HeadlessRunner runner(PrefsFile(options));
    runner.log().SetEcho(true);
    runner.log().SetEchoLevel(engine::LogLevel::Error);
    engine::Engine& engine = runner.engine();
    engine.random().Seed(options.seed);
    engine.SetAssetsFolder(AssetsFolder());
    StoreChoices(runner.prefs(), options);
    DesktopServices services(options, options.dataDir.value_or(DefaultDataDir()));
    services.Install(engine);
    engine.AddScene(std::string(game::kGameSceneName),
                    [](engine::Scene& s) { game::BuildGameScene(s); });
    engine.LoadScene(0);

    game::AutoPlayer player(options.seed ^ 0x5EEDull);
    AutoplaySummary summary;
    double total = 0;
    game::GameState last = game::GameState::Prepare;
    std::uint64_t gameStart = 0;
    while (summary.games < options.games) {
        game::ApplyPointerCommand(player.Next(engine), runner.input());
        runner.Step();
        const game::GameManager* gm = game::GameManager::Instance.get();
        const game::GameState state = gm != nullptr ? gm->gameState() : game::GameState::Prepare;
        if (state == game::GameState::Playing && last != game::GameState::Playing) {
            gameStart = runner.frames();
        }
        if (state == game::GameState::Playing && runner.frames() - gameStart > kMaxFramesPerGame) {
            ++summary.capped;
            game::GameManager::Instance->GameOver();
            continue;
        }
        if (state == game::GameState::GameOver && last != game::GameState::GameOver) {
            ++summary.games;
            total += game::ScoreManager::Instance->Score;
        }
        last = state;
    }
    summary.frames = runner.frames();
    summary.best = runner.prefs().GetInt(game::ScoreManager::HIGHSCORE, 0);
    summary.mean = total / summary.games;
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << FormatSummary(summary) << '\n';
    return summary;
}

int RunWindowGame(const Options& options) {
    sdl::WindowOptions window;
    window.dataDir = options.dataDir.value_or(DefaultDataDir());
    window.assetsFolder = AssetsFolder();
    window.screenshot = options.screenshot;
    window.frames = options.frames;
    const std::uint64_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint64_t>(std::random_device{}());
    auto player = std::make_shared<game::AutoPlayer>(seed ^ 0x5EEDull);
    sdl::WindowHooks hooks;
    // The desktop's services, kept for the whole run.
    auto services =
        std::make_shared<DesktopServices>(options, options.dataDir.value_or(DefaultDataDir()));
    hooks.addScenes = [seed, options, services](engine::Engine& engine) {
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
    if (options.screenshot && !options.screen.empty()) {
        auto driver = std::make_shared<ScreenDriver>(options.screen, options.autoplay);
        hooks.shotReady = [driver](engine::Engine& engine) { return driver->Ready(engine); };
        hooks.shotMissed = [driver](const engine::Engine& engine, int frames) {
            return driver->WhyNot(engine, frames);
        };
    }
    return sdl::RunWindow(window, hooks);
}

std::string FormatSummary(const AutoplaySummary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "games=%d frames=%llu best=%d mean=%.2f capped=%d seconds=%.3f fps=%.0f", s.games,
                  static_cast<unsigned long long>(s.frames), s.best, s.mean, s.capped, s.seconds,
                  s.seconds > 0 ? static_cast<double>(s.frames) / s.seconds : 0.0);
    return line;
}

}  // namespace app
