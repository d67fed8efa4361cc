#pragma once
// What a lesson-card network has on screen, for the presenter that draws it in every scene: the
// lesson banner along the bottom edge and a quiz or welcome-back card over the board, and the
// player's taps handed back. The network outlives scene reloads and holds the cards; the
// desktop's is HouseAdNetwork.

#include <cstdint>

#include "engine/AppState.h"
#include "game/services/NumeralLesson.h"

namespace game {

class LessonCards {
  public:
    enum class CardKind { None, Quiz, Welcome };
    struct Card {
        CardKind kind = CardKind::None;
        NumeralLesson::Quiz quiz;  // of a quiz card
        std::int32_t lesson = 0;   // of a welcome card
        int answered = -1;         // the choice tapped, or -1
        int picked = -1;           // the choice the arrow keys are on, or -1 before they move
        double shownAt = 0;
        double answeredAt = 0;
    };

    virtual ~LessonCards() = default;

    // The window's focus, as the app's state.
    virtual void WindowStateChanged(engine::AppState state) = 0;
    // Once a frame, on the main thread, with the real clock.
    virtual void Tick(double now) = 0;
    virtual double now() const = 0;
    // The real time of the next change a Tick would make (infinity: none).
    virtual double NextChange() const = 0;

    // What is on screen.
    virtual const Card& card() const = 0;
    bool CardShowing() const { return card().kind != CardKind::None; }
    virtual bool BannerShowing() const = 0;
    virtual std::int32_t BannerLesson() const = 0;

    // The player's taps.
    virtual void AnswerQuiz(int choice) = 0;  // an answer of the quiz card
    // The arrow keys: moves the pick to the next choice (+1) or the one before (-1), round
    // the three; the first press picks the first or the last.
    virtual void PickQuiz(int step) = 0;
    virtual void TapCard() = 0;    // the card itself: closes it once it has said its lesson
    virtual void CloseCard() = 0;  // the close control or Escape: closes it at once
    virtual void ClickBanner() = 0;
    // A key of this frame went to the card (it may have closed it): the screens under it leave
    // that key alone.
    virtual void NoteCardKeys(std::uint64_t frame) = 0;
    virtual bool CardTookKeysIn(std::uint64_t frame) const = 0;
};

}  // namespace game
