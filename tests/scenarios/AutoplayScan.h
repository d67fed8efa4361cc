#pragma once
// Whole games played by the built-in player on the headless runner, seed after seed, with a
// check after every frame in which a game is being played. The scans of the board's rules and
// of its picture share it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/flow/GameManager.h"
#include "game/motion/MotionPreference.h"
#include "game/scene/GameScene.h"
#include "tests/SoakSize.h"

namespace scenarios {

struct AutoplayScan {
    std::vector<std::uint64_t> seeds{1, 2, 3, 4, 5};
    int gamesPerSeed = 4;
    bool reducedMotion = false;
    // A seed's scan also ends after this many frames of play (its last game unfinished).
    std::uint64_t framesPerSeed = UINT64_MAX;
    // The check also runs in the frames between games (start and game-over screens).
    bool everyFrame = false;

    // What the scan went through: frames in which a game was being played, and whole games.
    std::uint64_t frames = 0;
    int games = 0;

    // `check(runner, seed, game)` runs after every frame of play (or every frame); it returns
    // false to stop the scan (a failure it has reported).
    template <class Check>
    void Run(Check check) {
        for (const std::uint64_t seed : seeds) {
            if (!RunSeed(seed, check)) {
                break;
            }
        }
        game::GameManager::isRestart = false;
    }

  private:
    template <class Check>
    bool RunSeed(std::uint64_t seed, Check& check) {
        game::GameManager::isRestart = false;
        headless::HeadlessRunner runner;
        runner.engine().SetAssetsFolder(GEEZ_ASSETS_DIR);
        runner.engine().random().Seed(seed);
        if (reducedMotion) {
            runner.prefs().SetInt(game::MotionPreference::kKey, game::MotionPreference::kReduced);
        }
        runner.engine().AddScene(std::string(game::kGameSceneName),
                                 [](engine::Scene& s) { game::BuildGameScene(s); });
        runner.engine().LoadScene(0);
        game::AutoPlayer player(seed);
        int played = 0;
        bool over = false;
        std::uint64_t seedFrames = 0;
        while (played < gamesPerSeed && seedFrames < framesPerSeed) {
            game::ApplyPointerCommand(player.Next(runner.engine()), runner.input());
            runner.Step();
            const auto* gm = game::GameManager::Instance.get();
            const bool ended = gm != nullptr && gm->gameState() == game::GameState::GameOver;
            if (ended && !over) {
                ++played;
                ++games;
            }
            over = ended;
            const bool playing = gm != nullptr && gm->gameState() == game::GameState::Playing;
            frames += playing ? 1 : 0;
            seedFrames += playing ? 1 : 0;
            if (!playing && !everyFrame) {
                continue;
            }
            if (!check(runner, seed, played)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace scenarios
