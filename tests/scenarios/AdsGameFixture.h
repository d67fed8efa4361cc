#pragma once
// The real game scene with the desktop's lesson-card network installed, as the game runs it.

#include "game/screens/AdCardPresenter.h"
#include "game/screens/UIManager.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAdNetwork.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {

// Installed before the scene is first built, taken away after it is gone.
struct InstalledAdNetwork {
    InstalledAdNetwork() {
        game::AdsManager::network = &house;
        game::AdCardPresenter::house = &house;
    }
    ~InstalledAdNetwork() {
        game::AdsManager::network = nullptr;
        game::AdCardPresenter::house = nullptr;
    }
    game::HouseAdNetwork house;
};

class AdsGameFixture : public InstalledAdNetwork, public GameFixture {
  protected:
    // Frames as the game counts them, as the app sets it up.
    AdsGameFixture() {
        house.SetFrameSource([&time = runner.engine().time()] { return time.frameCount; });
    }
    void SetUp() override {
        if (!game::AdUnitIds::enabled) {
            GTEST_SKIP() << "this build leaves the advertising out";
        }
    }
    game::UIManager& ui() { return *scene().FindObjectOfType<game::UIManager>(); }
    bool Shows(const char* name) { return scene().Find(name) != nullptr; }
    // Ends the game and waits for the game-over screen and its quiz card.
    void EndWithQuiz() {
        StartGame();
        manager().GameOver();
        runner.Step(45);
        ASSERT_TRUE(game::AdCardPresenter::Covering());
        ASSERT_EQ(house.card().kind, game::HouseAdNetwork::CardKind::Quiz);
    }
};

}  // namespace scenarios
