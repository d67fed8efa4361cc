#pragma once
// Game time stops whenever the player cannot see or steer the board: while a lesson card
// covers the screen and while the window is away (unfocused or minimised), as a phone stops a
// game under a full-screen card or in the background. When the board comes back into view in a
// running game, a short count-in (3, 2, 1 over the side of the board away from the falling tile,
// on real time) comes before the next step, so the first move is never a surprise.
//
// It holds game time through the engine's holds, never through the time scale, so the player's
// pause and the rating prompt find the scale as they left it; a pause during the count-in ends
// it, and a game that is paused, not started or over gets no count-in.

#include <cstdint>

#include "engine/AppState.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class PlayHold : public engine::Component {
  public:
    // The reasons it holds game time for (bits of the engine's holds).
    static constexpr std::uint32_t kCardHold = 1u << 0;
    static constexpr std::uint32_t kAwayHold = 1u << 1;
    static constexpr std::uint32_t kCountInHold = 1u << 2;
    static constexpr int kCountFrom = 3;
    static constexpr double kStepSeconds = 0.6;  // real seconds each number shows

    // Widgets, set by the scene; the count-in shows only when they are there.
    engine::GameObject* countIn = nullptr;
    engine::RectTransform* countPlate = nullptr;  // pops gently at each number
    engine::Text* countNumber = nullptr;

    // The number the count-in shows now; 0 while there is none.
    int counting() const { return shown_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void OnAppState(engine::AppState state);
    // Holds time while something hides the board; counts in once it has gone.
    void Follow();
    // A game is on and the player has not stopped it.
    bool PlayRuns() const;
    void StartCountIn();
    void StopCountIn();
    void PlaceAwayFromTheTile();
    void StepCountIn();
    void ShowNumber(int number);

    bool hidden_ = false;  // a card or the window's absence hid the board at the last look
    double countElapsed_ = 0;
    int shown_ = 0;
};

}  // namespace game
