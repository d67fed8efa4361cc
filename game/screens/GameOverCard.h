#pragma once
// The game-over card over the board: the board dims and the card (the score, the best, the
// new-best marker that the screen controller shows, Restart and Home) grows in when the screen
// controller shows it. It writes the score and the best like the header does (digits, or Ge'ez
// numerals in Amharic). Scaled time, so a pause freezes it; with reduced motion it is there at
// once.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"

namespace game {

class GameOverCard : public engine::Component {
  public:
    static constexpr float kSeconds = 0.25f;
    static constexpr float kGrowFrom = 0.6f;
    static constexpr float kOvershoot = 0.05f;

    // Set by the scene.
    engine::RectTransform* dim = nullptr;   // the shade over the board
    engine::RectTransform* card = nullptr;  // the card itself, grown around its centre
    engine::Text* score = nullptr;
    engine::Text* best = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    engine::Routine GrowIn();
    void WriteScores();
    void Pose(float t);

    engine::RoutineHandle growing_;
    engine::CachedPreference language_{GameMultiLang::kLanguageIndexPref, 0};
    UIManager::ScoreCaption scoreCaption_;
    UIManager::ScoreCaption bestCaption_;
};

}  // namespace game
