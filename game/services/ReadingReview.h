#pragma once
// The quiz that remembers: each quiz card is about one sign, picked by its review box, so the
// signs the player reads wrong come back often and the ones read well seldom. A sign's chance
// is its box's weight over the sum of all weights: box 1 (just read wrong) weighs 16, each box
// up half as much, down to 1 in the top box; a sign never asked weighs 4. The banner's lesson
// teaches the signs due for review (boxes 1 and 2) in turn while there are any.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "game/services/NumeralLesson.h"
#include "game/services/ReadingProgress.h"

namespace game {

class ReadingReview {
  public:
    static constexpr int kNewWeight = 4;
    static constexpr int kDueBelowBox = 3;  // boxes 1 and 2 are due for review

    explicit ReadingReview(ReadingProgress& progress) : progress_(progress) {}

    static int Weight(int box);
    // A sign, each with the chance its box gives it.
    std::int32_t PickSign(engine::Random& random) const;
    // A quiz about a sign picked so; the sign counts as shown.
    NumeralLesson::Quiz MakeQuiz(engine::Random& random);
    // A number using `sign` and two others that differ from it in how that sign reads, all
    // distinct, the right one in a random place.
    static NumeralLesson::Quiz QuizAbout(std::int32_t sign, engine::Random& random);
    // Stores the answer of a quiz made here: right when `choice` is the value.
    void Answered(const NumeralLesson::Quiz& quiz, int choice);

    // The banner's number in its `turn`: one using a sign due for review, the due signs in
    // turn; none while no sign is due.
    std::optional<std::int32_t> BannerLesson(std::size_t turn) const;

  private:
    ReadingProgress& progress_;
    // The banner asks every frame; the rows are looked at again only when they may have
    // changed, and its number is made again only when the turn or the signs due change.
    struct BannerMemo {
        std::size_t turn = 0;
        std::uint32_t dueSigns = 0;  // a bit per row
        std::uint64_t revision = 0;  // the progress's when the signs due were last counted
        std::optional<std::int32_t> lesson;
        bool made = false;
    };
    mutable BannerMemo banner_;
};

}  // namespace game
