#pragma once
// Draws what the desktop's ad network has on screen — the lesson banner along the bottom edge
// and a quiz or welcome-back card over the board — and hands the player's taps back to it.
// The network outlives scene reloads and holds the cards; the scene puts one presenter in
// every scene, so a card on screen stays there across a restart or a change of language.
// Escape closes a card at once; on a question 1 to 3 answer, the arrows pick and Enter answers;
// Enter goes on once it has said its lesson.

#include <array>
#include <cstdint>

#include "engine/AppState.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/GameMultiLang.h"

namespace game {

class LessonCards;
class UIManager;

class AdCardPresenter : public engine::Component {
  public:
    // The network's cards the app installed on the engine for the whole run (LessonCards);
    // none: nothing to draw.
    static LessonCards* Cards(const engine::Engine& engine);
    // Whether a card covers the screen (the screens leave Escape to it then).
    static bool Covering(const engine::Engine& engine);
    // Whether the keys of this frame belong to a card: one covers the screen, or a key of
    // this frame closed it.
    static bool TakesKeys(const engine::Engine& engine);

    // Widgets, set by the scene.
    UIManager* ui = nullptr;
    engine::GameObject* banner = nullptr;
    engine::Text* bannerNumeral = nullptr;  // as tall as a tile's
    engine::Text* bannerLine = nullptr;     // the sum it stands for
    engine::Text* bannerWords = nullptr;
    engine::GameObject* card = nullptr;      // the shade over the screen, holding the plate
    engine::RectTransform* plate = nullptr;  // grows in
    engine::Text* heading = nullptr;
    engine::Text* result = nullptr;
    engine::Text* reading = nullptr;
    engine::Text* hint = nullptr;
    std::array<engine::GameObject*, 3> answers{};
    std::array<engine::Text*, 3> answerCaptions{};
    // The ring round the answer the arrow keys are on; it stands kPickMargin out of the answer.
    engine::GameObject* pick = nullptr;
    static constexpr float kPickMargin = 12;

    // Bound to the controls.
    void ClickBanner();
    void Answer(int choice);
    void TapCard();
    void CloseCard();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    LessonCards* cards() const { return frameCards_ != nullptr ? frameCards_ : Cards(engine()); }
    void Present();
    // The window's focus, handed to the ad network as the app's state.
    void OnAppState(engine::AppState state);
    void TakeKeys();
    void ShowBanner();
    void PlaceBannerLines(std::int32_t lesson);
    void ShowCard();
    void ShowQuiz();
    void ShowWelcome();
    void ShowPick(int choice);
    void PlaceLines(float y);
    void GrowIn();
    int Language() const;

    engine::CachedPreference language_{GameMultiLang::kLanguageIndexPref, 0};
    LessonCards* frameCards_ = nullptr;  // during Update only
    int bannerLesson_ = 0;               // what the banner shows now
    int bannerLanguage_ = -1;
};

}  // namespace game
