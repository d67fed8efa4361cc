#pragma once
// The hint over the board in a player's first game: how to steer, what merges and where the
// next tile enters. It shows when the first game starts and goes at the player's first move,
// after five seconds of game time, or when the game ends, whichever comes first. The store
// remembers that it was shown, so it never shows again.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/flow/GameState.h"

namespace game {

class FirstGameHint : public engine::Component {
  public:
    // 1 once the hint has been shown; missing on a new data folder.
    static constexpr std::string_view kShownKey = "FirstGameHintShown";
    static constexpr double kShowSeconds = 5;

    engine::GameObject* hint = nullptr;  // the hint's widget, set by the scene

    bool showing() const { return showing_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnGameStateChanged(GameState now, GameState before);
    void Show();
    void Hide();
    bool PlayerMoved();

    bool showing_ = false;
    double shownAt_ = 0;
    std::int32_t lastRow_ = 0;
    std::int32_t lastCol_ = 0;
};

}  // namespace game
