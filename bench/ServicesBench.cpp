// What the game services cost in a frame: a frame of a signed-in game past 1000 points. The
// achievement is reported once, when the score passes it, so the frame touches no file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "backends/headless/HeadlessRunner.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/ScoreManager.h"
#include "game/scene/GameScene.h"
#include "game/services/PlayGameService.h"
#include "services/desktop/LocalGameServices.h"

namespace {

// A game played by the built-in player (which signs in and restarts after a game over), its
// score held at 1500 or more, past "1000 points" in every frame.
void BM_SignedInFrameAbove1000(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "geez-bench-services";
    std::filesystem::remove_all(dir);
    headless::HeadlessRunner runner;
    game::LocalGameServices services(runner.log());
    services.Open(dir / game::LocalGameServices::kFileName);
    game::PlayGameService::Activation activation{
        [&services] { return static_cast<game::GameServicesPlatform*>(&services); }};
    runner.engine().services().Set(&activation);
    runner.engine().services().Set<game::GameServicesScreens>(&services);
    runner.engine().random().Seed(3);
    runner.engine().AddScene(std::string(game::kGameSceneName),
                             [](engine::Scene& s) { game::BuildGameScene(s); });
    runner.engine().LoadScene(0);
    game::AutoPlayer player(3);
    const auto frame = [&] {
        if (game::ScoreManager* keeper = game::ScoreManager::Instance.get()) {
            keeper->Score = std::max(keeper->Score, 1500);
        }
        game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
        runner.Step();
    };
    for (int i = 0; i < 200; ++i) {  // signed in, into the first game, 1000 unlocked
        frame();
    }
    if (!services.IsAuthenticated()) {
        state.SkipWithError("the built-in player did not sign in");
    }
    const std::size_t before = services.DiskStatements();
    for (auto _ : state) {
        frame();
    }
    // Only the player's score submissions at the end of a game touch the file.
    state.counters["disk_statements"] = static_cast<double>(services.DiskStatements() - before);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SignedInFrameAbove1000);

}  // namespace
