#pragma once
// The real game scene with the desktop's lesson-card network installed, as the game runs it.

#include "game/screens/AdCardPresenter.h"
#include "game/screens/UIManager.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AdsManager.h"
#include "services/desktop/HouseAdNetwork.h"
#include "tests/InstallServices.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {

// Made before the game fixture, installed on its engine before the scene is first built
// (GameFixture's install), and gone after the scene.
struct InstalledAdNetwork {
    auto Installer() {
        return [this](engine::Engine& engine) { test_services::Install(engine, house); };
    }
    game::HouseAdNetwork house;
};

class AdsGameFixture : public InstalledAdNetwork, public GameFixture {
  protected:
    // Frames as the game counts them, as the app sets it up.
    AdsGameFixture() : GameFixture(Installer()) {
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
        ASSERT_TRUE(game::AdCardPresenter::Covering(runner.engine()));
        ASSERT_EQ(house.card().kind, game::HouseAdNetwork::CardKind::Quiz);
    }
};

}  // namespace scenarios
