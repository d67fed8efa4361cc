#include "game/screens/AdCardPresenter.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/motion/Easing.h"
#include "game/motion/MotionPreference.h"
#include "game/numerals/GeezConverter.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"
#include "game/services/LessonCards.h"
#include "game/services/NumeralLesson.h"

namespace game {

namespace {

constexpr double kGrowSeconds = 0.2;
constexpr float kGrowFrom = 0.85f;

// The text under `key` with "{0}" replaced by `value`.
std::string Filled(const char* key, const std::string& value) {
    // A missing key gives an empty string, which then passes through unchanged.
    std::string text = GameMultiLang::GetTraduction(key).value_or("");
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        // The 3 is the length of "{0}"; only its first occurrence is replaced.
        text.replace(at, 3, value);
    }
    return text;
}

// Moves a label of the card to `y` within the plate.
void Place(engine::Text* text, float y) {
    auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
    // The card's lines are placed every frame while it shows, so a visual change is marked only
    // when a label really moves.
    if (rect != nullptr && rect->anchoredPosition.y != y) {
        rect->anchoredPosition.y = y;
        text->engine().MarkVisualChange();
    }
}

// Where the lines under the heading sit: below the answers on a quiz card, right under the
// heading on a welcome card.
constexpr float kQuizLinesY = 716;
constexpr float kWelcomeLinesY = 300;

// Takes null for a widget that was not set, and leaves an object already in the wanted state
// alone, so it can be called every frame.
void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

LessonCards* AdCardPresenter::Cards(const engine::Engine& engine) {
    return engine.services().Find<LessonCards>();
}

bool AdCardPresenter::Covering(const engine::Engine& engine) {
    const LessonCards* cards = Cards(engine);
    return cards != nullptr && cards->CardShowing();
}

bool AdCardPresenter::TakesKeys(const engine::Engine& engine) {
    const LessonCards* cards = Cards(engine);
    return cards != nullptr &&
           (cards->CardShowing() || cards->CardTookKeysIn(engine.time().frameCount));
}

int AdCardPresenter::Language() const {
    return language_.Get(engine().prefs());
}

void AdCardPresenter::OnEnable() {
    engine().appStateChanged().Subscribe<&AdCardPresenter::OnAppState>(this);
}

void AdCardPresenter::OnDisable() {
    // Pairs with the subscription in OnEnable, which registers `this`; without it a disabled
    // presenter would still be called.
    engine().appStateChanged().Unsubscribe<&AdCardPresenter::OnAppState>(this);
}

void AdCardPresenter::OnAppState(engine::AppState state) {
    if (cards() != nullptr) {
        cards()->WindowStateChanged(state);
    }
}

// The cards are looked up once for the frame's drawing, which asks for them often.
void AdCardPresenter::Update() {
    frameCards_ = Cards(engine());
    Present();
    frameCards_ = nullptr;
}

void AdCardPresenter::Present() {
    if (cards() == nullptr) {
        Show(banner, false);
        Show(card, false);
        return;
    }
    cards()->Tick(engine().time().realtimeSinceStartup);
    engine().WakeAt(cards()->NextChange());
    if (cards()->CardShowing()) {
        TakeKeys();
    }
    ShowBanner();
    ShowCard();
}

// Escape closes the card. On a question, 1 to 3 answer it, the arrows (or A and D) pick an
// answer and Enter gives the one picked; once it has said its lesson, Enter goes on. Every
// key the card answers is its own: the screens under it leave it alone this frame.
void AdCardPresenter::TakeKeys() {
    const engine::InputState& input = engine().input();
    const auto down = [&input](std::initializer_list<engine::Key> keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&input](engine::Key key) { return input.KeyDown(key); });
    };
    using engine::Key;
    if (down({Key::Back, Key::Enter, Key::Left, Key::Right, Key::A, Key::D, Key::One, Key::Two,
              Key::Three})) {
        cards()->NoteCardKeys(engine().time().frameCount);
    }
    if (input.KeyDown(Key::Back)) {
        cards()->CloseCard();
        return;
    }
    const LessonCards::Card& now = cards()->card();
    const bool asking = now.kind == LessonCards::CardKind::Quiz && now.answered < 0;
    if (!asking) {
        if (input.KeyDown(Key::Enter)) {
            cards()->TapCard();  // goes on once the card has said its lesson
        }
        return;
    }
    constexpr std::array<Key, 3> kDigits{Key::One, Key::Two, Key::Three};
    for (std::size_t i = 0; i < kDigits.size(); ++i) {
        if (input.KeyDown(kDigits[i])) {
            cards()->AnswerQuiz(static_cast<int>(i));
            return;
        }
    }
    const int step = input.KeyPresses(Key::Right) + input.KeyPresses(Key::D) -
                     input.KeyPresses(Key::Left) - input.KeyPresses(Key::A);
    if (step != 0) {
        cards()->PickQuiz(step);
    }
    if (input.KeyDown(Key::Enter) && cards()->card().picked >= 0) {
        cards()->AnswerQuiz(cards()->card().picked);  // Enter before any pick answers nothing
    }
}

void AdCardPresenter::ShowBanner() {
    const bool shown = cards()->BannerShowing();
    Show(banner, shown);
    if (!shown) {
        return;
    }
    const std::int32_t lesson = cards()->BannerLesson();
    const int language = Language();
    if (lesson == bannerLesson_ && language == bannerLanguage_) {
        return;  // the same line: nothing to build this frame
    }
    bannerLesson_ = lesson;
    bannerLanguage_ = language;
    PlaceBannerLines(lesson);
    bannerNumeral->SetText(GeezConverter::ToNumber(lesson));
    bannerLine->SetText(NumeralLesson::Sum(lesson));
    bannerWords->SetText(NumeralLesson::Words(lesson, language));
}

// The numeral takes as much of the strip as its signs need; the sum and the words follow it.
void AdCardPresenter::PlaceBannerLines(std::int32_t lesson) {
    constexpr float kLeft = 20;
    constexpr float kSignWidth = 52;  // a little more than one sign of the numeral's size
    constexpr float kStripWidth = 1080 - 2 * kLeft;
    const float numeralW =
        kSignWidth * static_cast<float>(GeezConverter::ToNumber(lesson).size() / 3) + 20;
    auto place = [](engine::Text* text, float x, float w) {
        auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
        if (rect != nullptr) {
            rect->anchoredPosition.x = x;
            rect->sizeDelta.x = w;
            text->engine().MarkVisualChange();
        }
    };
    place(bannerNumeral, kLeft, numeralW);
    place(bannerLine, kLeft + numeralW + 10, kStripWidth - numeralW - 10);
    place(bannerWords, kLeft + numeralW + 10, kStripWidth - numeralW - 10);
}

void AdCardPresenter::ShowCard() {
    const LessonCards::Card& now = cards()->card();
    Show(card, now.kind != LessonCards::CardKind::None);
    switch (now.kind) {
        case LessonCards::CardKind::None:
            return;
        case LessonCards::CardKind::Quiz:
            ShowQuiz();
            break;
        case LessonCards::CardKind::Welcome:
            ShowWelcome();
            break;
    }
    GrowIn();
}

// Keeps the three lines at fixed distances from `y`: a quiz card has them at 716, 800 and 886, a
// welcome card at 300, 384 and 470.
void AdCardPresenter::PlaceLines(float y) {
    Place(result, y);
    Place(reading, y + 84);
    Place(hint, y + 170);
}

void AdCardPresenter::ShowQuiz() {
    PlaceLines(kQuizLinesY);
    const LessonCards::Card& now = cards()->card();
    const NumeralLesson::Quiz& quiz = now.quiz;
    const std::string numeral = GeezConverter::ToNumber(quiz.value);
    heading->SetText(Filled("AD_QUIZ_QUESTION", numeral));
    const bool answered = now.answered >= 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Once answered, only the right one stays, so the answer shows by more than colour.
        Show(answers[i], !answered || static_cast<int>(i) == quiz.correct);
        answerCaptions[i]->SetText(std::to_string(quiz.choices[i]));
    }
    ShowPick(answered ? -1 : now.picked);
    Show(&result->gameObject(), answered);
    Show(&reading->gameObject(), answered);
    Show(&hint->gameObject(), answered);
    if (!answered) {
        return;
    }
    const bool right = now.answered == quiz.correct;
    result->SetText(
        GameMultiLang::GetTraduction(right ? "AD_QUIZ_RIGHT" : "AD_QUIZ_WRONG").value_or(""));
    reading->SetText(numeral + " = " + NumeralLesson::Reading(quiz.value));
    hint->SetText(GameMultiLang::GetTraduction("AD_TAP_TO_GO_ON").value_or(""));
}

// The ring round the answer the arrow keys are on (none: hidden).
void AdCardPresenter::ShowPick(int choice) {
    Show(pick, choice >= 0);
    if (pick == nullptr || choice < 0) {
        return;
    }
    auto* ring = pick->GetComponent<engine::RectTransform>();
    auto* answer = answers[static_cast<std::size_t>(choice)]->GetComponent<engine::RectTransform>();
    const float y = answer->anchoredPosition.y - kPickMargin;
    if (ring->anchoredPosition.y != y) {
        ring->anchoredPosition.y = y;
        engine().MarkVisualChange();
    }
}

void AdCardPresenter::ShowWelcome() {
    PlaceLines(kWelcomeLinesY);
    ShowPick(-1);
    const std::int32_t lesson = cards()->card().lesson;
    heading->SetText(GameMultiLang::GetTraduction("AD_WELCOME_BACK").value_or(""));
    for (engine::GameObject* answer : answers) {
        Show(answer, false);
    }
    Show(&result->gameObject(), true);
    Show(&reading->gameObject(), true);
    Show(&hint->gameObject(), true);
    result->SetText(NumeralLesson::BannerLine(lesson));
    reading->SetText(NumeralLesson::Words(lesson, Language()));
    hint->SetText(GameMultiLang::GetTraduction("AD_TAP_TO_GO_ON").value_or(""));
}

// The plate grows in over a fifth of a second of real time (the game may be paused under it);
// with reduced motion it is simply there.
void AdCardPresenter::GrowIn() {
    const LessonCards::Card& now = cards()->card();
    float t = 1;
    if (!MotionPreference::IsReduced(engine().prefs())) {
        t = static_cast<float>(std::clamp((cards()->now() - now.shownAt) / kGrowSeconds, 0.0, 1.0));
    }
    const float scale = kGrowFrom + (1 - kGrowFrom) * Easing::EaseOut(t);
    plate->SetLocalScale({scale, scale});
    if (t < 1) {
        engine().WakeNextFrame();
    }
}

void AdCardPresenter::ClickBanner() {
    if (cards() == nullptr || !cards()->BannerShowing()) {
        return;
    }
    cards()->ClickBanner();
    if (ui == nullptr) {
        return;
    }
    // The reading of the very number the banner showed.
    const std::int32_t lesson = cards()->BannerLesson();
    for (auto [text, line] :
         {std::pair{ui->readingNumeral, GeezConverter::ToNumber(lesson)},
          std::pair{ui->readingSum, NumeralLesson::Sum(lesson)},
          std::pair{ui->readingWords, NumeralLesson::Words(lesson, Language())}}) {
        if (text != nullptr) {
            text->SetText(line);
        }
    }
    ui->OpenReading();
}

void AdCardPresenter::Answer(int choice) {
    if (cards() != nullptr) {
        cards()->AnswerQuiz(choice);
    }
}

void AdCardPresenter::TapCard() {
    if (cards() != nullptr) {
        cards()->TapCard();
    }
}

void AdCardPresenter::CloseCard() {
    if (cards() != nullptr) {
        cards()->CloseCard();
    }
}

}  // namespace game
