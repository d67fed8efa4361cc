#pragma once
// The built-in player of the demo and of the headless runs. Before each frame it looks at the
// board and says what the pointer does: press on the falling tile, drag it sideways one cell
// per frame to the column it picked, let go. It starts games with the play control and goes on
// after a game over with the restart control, as a person would. It signs in to the game
// services once, at the first start screen, and submits every new best.

#include <cstdint>
#include <optional>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Vec2.h"
#include "game/autoplay/QuizReader.h"

namespace game {

struct PointerCommand {
    enum class Kind { None, Press, Move, Release };
    Kind kind = Kind::None;
    engine::Vec2 position;
};

// Hands a command to any pointer with Press, MoveTo and Release (the headless runner's
// scripted pointer, the window's).
template <class Pointer>
void ApplyPointerCommand(const PointerCommand& command, Pointer& pointer) {
    switch (command.kind) {
        case PointerCommand::Kind::Press:
            pointer.Press(command.position);
            break;
        case PointerCommand::Kind::Move:
            pointer.MoveTo(command.position);
            break;
        case PointerCommand::Kind::Release:
            pointer.Release();
            break;
        case PointerCommand::Kind::None:
            break;
    }
}

class AutoPlayer {
  public:
    explicit AutoPlayer(std::uint64_t seed) : random_(seed) {}

    PointerCommand Next(engine::Engine& engine);
    // Quiz cards are then answered as this reader reads them; without one, any answer will do.
    void ReadQuizzesWith(QuizReader reader) { reader_ = std::move(reader); }

    // How many frames the player waits before pressing play, and after a game over.
    static constexpr int kStartDelayFrames = 15;
    static constexpr int kRestartDelayFrames = 40;
    // How long the player reads the consent form before agreeing.
    static constexpr int kConsentDelayFrames = 10;

  private:
    bool AnswerConsent(engine::Engine& engine);
    // Signs in at the first start screen and submits each new best; true while the
    // leaderboard screen covers the game (the player waits then).
    bool AnswerGameServices(engine::Engine& engine);
    // Answers a lesson card that covers the game; true while one does.
    bool AnswerAdCard(engine::Engine& engine);
    PointerCommand Play(engine::Engine& engine);
    void ClickWhenReady(engine::Engine& engine, const char* button, int delay);
    int PickColumn();

    int QuizChoice(const engine::Engine& engine);

    engine::Random random_;
    std::optional<QuizReader> reader_;
    int waited_ = 0;
    int readingConsent_ = 0;
    int cardFrames_ = 0;
    bool held_ = false;
    int target_ = -1;
    int stuck_ = 0;
    int lastCol_ = -1;
    std::uint64_t plannedSpawn_ = 0;
    engine::Vec2 pointer_{540, 1500};
    bool signInPressed_ = false;
    bool submitted_ = false;  // on this game-over screen
};

}  // namespace game
