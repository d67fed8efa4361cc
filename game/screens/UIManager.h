#pragma once
// The screen controller: it switches the widgets between the start, game and game-over screens,
// opens and closes the pause, settings, info, about and exit panels (growing in and shrinking
// out), writes the score and the best into their labels every frame (digits, or Ge'ez numerals
// in Amharic), keeps the effects and music switches in step, answers the back key with the exit
// dialog and pauses by stopping game time. The rating prompt, sharing and the maker's links
// live here too (RatingAndSharing.cpp).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/motion/MotionPreference.h"
#include "game/screens/GameMultiLang.h"

namespace game {

class UIManager : public engine::Component {
  public:
    static constexpr const char* kLanguageIndexKey = GameMultiLang::kLanguageIndexPref;
    // 1 (or nothing stored): tiles and panels move; 0: every change is instant.
    static constexpr const char* kMotionKey = MotionPreference::kKey;

    // Widgets, set by the scene.
    engine::GameObject* mainCanvas = nullptr;
    engine::GameObject* header = nullptr;
    engine::GameObject* title = nullptr;
    engine::Text* score = nullptr;
    engine::GameObject* ScoreImg = nullptr;
    engine::Text* bestScore = nullptr;
    engine::GameObject* newBestScore = nullptr;
    engine::GameObject* playBtn = nullptr;
    engine::GameObject* MenuButtons = nullptr;
    engine::GameObject* PauseButtons = nullptr;
    engine::GameObject* pauseUI = nullptr;
    engine::GameObject* settingsUI = nullptr;
    engine::GameObject* infoUI = nullptr;
    // The two pages of the info panel, the rules and the lesson; may be absent.
    engine::GameObject* infoRules = nullptr;
    engine::GameObject* infoLesson = nullptr;
    engine::GameObject* aboutUI = nullptr;
    // The reading of the number the lesson banner showed, and its lines; may be absent.
    engine::GameObject* readingUI = nullptr;
    engine::Text* readingNumeral = nullptr;
    engine::Text* readingSum = nullptr;
    engine::Text* readingWords = nullptr;
    engine::GameObject* GameOverTitle = nullptr;
    engine::GameObject* soundOnBtn = nullptr;
    engine::GameObject* soundOffBtn = nullptr;
    engine::GameObject* musicOnBtn = nullptr;
    engine::GameObject* musicOffBtn = nullptr;
    engine::GameObject* soundOnBtn1 = nullptr;
    engine::GameObject* soundOffBtn1 = nullptr;
    engine::GameObject* musicOnBtn1 = nullptr;
    engine::GameObject* musicOffBtn1 = nullptr;
    engine::GameObject* motionOnBtn = nullptr;  // the settings' motion switch; may be absent
    engine::GameObject* motionOffBtn = nullptr;
    // The settings' switch for the cards that read a new sign; may be absent.
    engine::GameObject* firstSightOnBtn = nullptr;
    engine::GameObject* firstSightOffBtn = nullptr;
    // The bar under the score, scaled along its width to the score's share of the best; may be
    // absent.
    engine::RectTransform* scoreBar = nullptr;
    engine::GameObject* exitPanel = nullptr;  // may be absent: no exit dialog then
    engine::GameObject* ratePanel = nullptr;
    engine::GameObject* SubmitScoreBtn = nullptr;
    engine::GameObject* shareNotice = nullptr;  // the desktop's "copied" notice; may be absent
    // Says a link could not be opened and its address is copied; may be absent.
    engine::GameObject* linkNotice = nullptr;
    // Forms over everything (the consent form); while one shows, the keys are its own.
    std::vector<engine::GameObject*> overlays;
    // Screens over the game that answer the back key themselves while they show (the
    // leaderboard screen): the exit dialog does not open then.
    std::vector<engine::GameObject*> backTakers;

    // Rating prompt and sharing state.
    std::int32_t showRateDelay = 15;
    std::int32_t rated = 0;
    std::int32_t gamePlayed = 0;
    std::string subjectshare;
    std::string bodyshare;
    std::string titleshare;

    // Actions of the controls.
    void StartGame();
    void EndGame();
    void RestartGame();
    void ToHome();
    void Pause();
    void Unpause();
    void OpenSetting();
    void CloseSetting();
    void OpenInfo();
    void Closeinfo();
    // The info panel's rules page, or its lesson page.
    void ShowInfoPage(bool lesson);
    // The reading panel over whatever shows (a running game pauses first); its lesson button
    // opens the lesson page, which closes back to that same place, not to the settings.
    void OpenReading();
    void CloseReading();
    void OpenLesson();
    void OpenAbout();
    void CloseAbout();
    void OpenExit();
    void CloseExit();
    void OnUserClickYesNO(std::int32_t choice);
    void ToggleSound();
    void ToggleMusic();
    void ToggleMotion();
    void ToggleFirstSight();
    bool MotionOn() const;
    bool OverlayShown() const;
    // The score as its label shows it: digits (language 0) or Ge'ez numerals (1), whose
    // missing zero is written as the digit 0 so that a new game does not show a blank.
    static std::string ScoreText(std::int32_t value, int language);
    // A score label's text, written again only when the number or the language changed (the
    // labels are set every frame).
    class ScoreCaption {
      public:
        const std::string& For(std::int32_t value, int language);

      private:
        bool written_ = false;
        std::int32_t value_ = 0;
        int language_ = 0;
        std::string text_;
    };
    void ButtonClickSound();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();

    // Panels growing in and shrinking out over scaled time.
    void GoIn(engine::GameObject* obj, float time, float delay);
    void GoOut(engine::GameObject* obj, float time, float delay);
    engine::Routine GoInOrOutCorout(engine::GameObject* obj, float scale, float time, float delay,
                                    std::function<void()> callback);

    // Rating prompt, sharing and links (RatingAndSharing.cpp).
    void CheckRate();
    void RateBtn();
    void LaterBtn();
    void RateUrl();
    void ShareSocial();
    engine::Routine ShareAndroidText();
    engine::Routine ShowNotice(engine::GameObject* notice);
    void OnLinkFailed(std::string_view address);
    void Youtube();
    void Facebook();
    void Telegram();
    void Instagram();
    void Twitter();
    void GoToWebsite();
    void PrivacyPolicy();
    void MoreGames();

    // Asks the advertising component for an interstitial; skipped while there is none.
    void ShowInterstitial();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Reset();
    void RefreshSwitches();
    bool BackTaken() const;
    // A form, a screen that answers the back key itself, or a card has the back key.
    bool BackTakenElsewhere() const;
    void ShowScores();
    void OnGameStateChanged(GameState now, GameState before);
    void OnScoreUpdated(std::int32_t newScore);

    // How long a panel of the reading takes to grow in or shrink out: at once while game time
    // stands still, as a scaled transition would never end then.
    float ReadingTime() const;
    bool infoFromSettings_ = true;  // where closing the info panel goes back to
    engine::Animator* scoreAnimator = nullptr;
    bool backTakenEarly_ = false;  // the back key had another owner when the frame's updates ran
    engine::CachedPreference language_{kLanguageIndexKey, 0};
    ScoreCaption scoreCaption_;
    ScoreCaption bestCaption_;
};

}  // namespace game
