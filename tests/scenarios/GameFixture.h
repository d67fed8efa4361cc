#pragma once
// The real game scene on the headless runner, with helpers to start a game, lay out a board
// and step through falling intervals.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <initializer_list>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "game/board/GameBroadManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"
#include "game/scene/GameScene.h"

namespace scenarios {

class GameFixture : public ::testing::Test {
  protected:
    // Frames in one falling interval at the start of a game: 0.5 s at 30 frames a second.
    static constexpr int kFallFrames = 15;

    // `install` puts a test's services on the engine before the first scene is built.
    explicit GameFixture(const std::function<void(engine::Engine&)>& install = {}) {
        game::GameManager::isRestart = false;
        if (install) {
            install(runner.engine());
        }
        runner.engine().SetAssetsFolder(GEEZ_ASSETS_DIR);  // the game's language files
        runner.engine().AddScene(std::string(game::kGameSceneName),
                                 [](engine::Scene& s) { game::BuildGameScene(s); });
        runner.engine().LoadScene(0);
        runner.Step();
    }
    ~GameFixture() override { game::GameManager::isRestart = false; }

    engine::Scene& scene() { return *runner.engine().activeScene(); }
    game::GameBroadManager& board() { return *game::GameBroadManager::Instance.get(); }
    game::ScoreManager& score() { return *game::ScoreManager::Instance.get(); }
    game::GameManager& manager() { return *game::GameManager::Instance.get(); }

    void Click(const char* button) {
        engine::GameObject* object = scene().Find(button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->Click();
    }
    // Presses play and runs the frame at whose end the game starts.
    void StartGame() {
        Click("Play Button");
        runner.Step();
        ASSERT_EQ(manager().gameState(), game::GameState::Playing);
    }

    // Empties the board (keeping the entry marker) and writes `cells` as {row, col, value}.
    struct Cell {
        int row;
        int col;
        int value;
    };
    void LayOut(std::initializer_list<Cell> cells) {
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                if (board().Cell(r, c) != game::Tile::kEntryMarker) {
                    board().AllTiles[r][c]->SetNumber(0);
                }
            }
        }
        for (const Cell& cell : cells) {
            board().AllTiles[cell.row][cell.col]->SetNumber(cell.value);
        }
    }
    // Puts the falling tile somewhere else on the board.
    void PlaceFalling(int row, int col, int value) {
        board().AllTiles[board().isRow][board().isCol]->SetNumber(0);
        board().isRow = row;
        board().isCol = col;
        board().numberData = value;
        board().AllTiles[row][col]->SetNumber(value);
    }
    std::vector<int> Row(int row) {
        std::vector<int> values;
        for (int c = 0; c < 6; ++c) {
            values.push_back(board().Cell(row, c));
        }
        return values;
    }

    headless::HeadlessRunner runner;
};

}  // namespace scenarios
