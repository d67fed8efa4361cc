/*
 * Turns the review boxes of the shared ReadingProgress into quizzes and banner numbers. A quiz
 * starts with a weighted draw over the rows, is counted as shown, and gets its number and two
 * wrong readings from QuizAbout; the answer goes back to the progress, which owns the boxes. The
 * banner reuses QuizAbout but keeps just the value, and reports nothing. Range leaves out its
 * upper bound, and the number ranges here rely on that.
 */
#include "game/services/ReadingReview.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace game {

namespace {

// Two other values for the digit `digit` (1 to 9), near it: the ones a reader mixes it with.
std::array<std::int32_t, 2> NearDigits(std::int32_t digit, engine::Random& random) {
    // Digit 1 keeps 2 and 3, digit 9 keeps 8 and 7, and digit 5 keeps all four candidates.
    std::vector<std::int32_t> near;
    for (std::int32_t step : {-1, 1, -2, 2}) {
        const std::int32_t other = digit + step;
        if (other >= 1 && other <= 9) {
            near.push_back(other);
        }
    }
    // Shuffled, then the first two: always two distinct ones, since at least two are near.
    for (std::size_t i = near.size(); i > 1; --i) {
        std::swap(near[i - 1],
                  near[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    return {near[0], near[1]};
}

// The two others must differ from each other and from the value. `next` moves on only at a wrong
// slot, so both are used once: with correct 1 the choices are others[0], value, others[1].
NumeralLesson::Quiz Placed(std::int32_t sign, std::int32_t value,
                           std::array<std::int32_t, 2> others, engine::Random& random) {
    NumeralLesson::Quiz quiz;
    quiz.sign = sign;
    quiz.value = value;
    quiz.correct = random.Range(0, 3);
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i) {
        quiz.choices[static_cast<std::size_t>(i)] = i == quiz.correct ? value : others[next++];
    }
    return quiz;
}

}  // namespace

int ReadingReview::Weight(int box) {
    if (box <= 0) {
        return kNewWeight;
    }
    // The clamp keeps the shift from going negative for a box above the top one, which then weighs
    // 1 as the top box does.
    return 1 << (ReadingProgress::kTopBox - std::min(box, ReadingProgress::kTopBox));
}

std::int32_t ReadingReview::PickSign(engine::Random& random) const {
    int total = 0;
    for (const auto& row : progress_.Rows()) {
        total += Weight(row.box);
    }
    // Each row owns as many tickets as it weighs. With weights 16, 4 and 1 the total is 21; ticket
    // 17 drops to 1 after the first row and to -3 after the second, which is picked.
    int ticket = random.Range(0, total);
    for (const auto& row : progress_.Rows()) {
        ticket -= Weight(row.box);
        if (ticket < 0) {
            return row.sign;
        }
    }
    assert(false && "the ticket falls within the total");
    return progress_.Rows().back().sign;
}

NumeralLesson::Quiz ReadingReview::QuizAbout(std::int32_t sign, engine::Random& random) {
    if (sign == 100) {
        // ፻ multiplies what stands before it: read as ten or as a thousand, 325 becomes 35 or
        // 3025.
        const std::int32_t hundreds = random.Range(1, 10);
        const std::int32_t rest = random.Range(1, 100);
        return Placed(sign, hundreds * 100 + rest, {hundreds * 10 + rest, hundreds * 1000 + rest},
                      random);
    }
    const std::int32_t hundreds = random.Range(0, 10) * 100;
    if (sign < 10) {
        const std::int32_t value = hundreds + random.Range(1, 10) * 10 + sign;
        const auto near = NearDigits(sign, random);
        // Only the units digit changes: sign 7 in 347 may be offered beside 346 and 349.
        return Placed(sign, value, {value - sign + near[0], value - sign + near[1]}, random);
    }
    // Signs from 10 to 90 stand for tens, so the near digits are scaled by ten: 40 in 245 may be
    // offered beside 235 and 255.
    const std::int32_t value = hundreds + sign + random.Range(0, 10);
    const auto near = NearDigits(sign / 10, random);
    return Placed(sign, value, {value - sign + near[0] * 10, value - sign + near[1] * 10}, random);
}

NumeralLesson::Quiz ReadingReview::MakeQuiz(engine::Random& random) {
    const std::int32_t sign = PickSign(random);
    // Counted when the quiz is made, so one closed without an answer still counts as shown.
    progress_.Shown(sign);
    return QuizAbout(sign, random);
}

void ReadingReview::Answered(const NumeralLesson::Quiz& quiz, int choice) {
    if (quiz.sign == 0 || choice < 0 || choice > 2) {
        return;  // not a quiz of the review
    }
    progress_.Answered(quiz.value, quiz.sign, choice == quiz.correct);
}

std::optional<std::int32_t> ReadingReview::BannerLesson(std::size_t turn) const {
    if (banner_.made && banner_.turn == turn && banner_.revision == progress_.revision()) {
        return banner_.lesson;  // no row changed since
    }
    const auto& rows = progress_.Rows();
    static_assert(NumeralSigns::kCount <= 32, "a bit per sign");
    std::uint32_t dueSigns = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].box > 0 && rows[i].box < kDueBelowBox) {
            dueSigns |= std::uint32_t{1} << i;
        }
    }
    // A row changed but the same signs are due, so the number stands. Storing the new revision
    // lets the next call leave at the first test.
    if (banner_.made && banner_.turn == turn && banner_.dueSigns == dueSigns) {
        banner_.revision = progress_.revision();
        return banner_.lesson;
    }
    // Filled in before the empty case returns, so that "nothing due" is remembered too.
    banner_ = {.turn = turn,
               .dueSigns = dueSigns,
               .revision = progress_.revision(),
               .lesson = std::nullopt,
               .made = true};
    std::vector<std::int32_t> due;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if ((dueSigns >> i) & 1U) {
            due.push_back(rows[i].sign);
        }
    }
    if (due.empty()) {
        return std::nullopt;
    }
    // The same number for the whole turn: a source seeded by the turn.
    engine::Random random(turn);
    // With three signs due, turn 7 takes the one at index 1.
    banner_.lesson = QuizAbout(due[turn % due.size()], random).value;
    return banner_.lesson;
}

}  // namespace game
