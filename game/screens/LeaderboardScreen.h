#pragma once
// Draws the desktop platform's leaderboard screen while the platform says it is open: the
// profile, the ten best scores (rank, score and date, in the language's numerals, the
// player's best marked) and the five achievements with the date each was unlocked (in the
// language's numerals too). The platform, not this component, knows whether the screen is
// open, so it stays open across a scene reload. The close control and Escape close it.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GameServicesScreens;
class UIManager;

class LeaderboardScreen : public engine::Component {
  public:
    static constexpr std::size_t kRows = 10;
    static constexpr float kSeconds = 0.2f;

    struct ScoreLine {
        engine::GameObject* line = nullptr;
        engine::Image* plate = nullptr;  // shows only behind the player's best
        engine::Text* rank = nullptr;
        engine::Text* score = nullptr;
        engine::Text* date = nullptr;
        engine::GameObject* mark = nullptr;  // "best", beside it
    };
    struct AchievementLine {
        engine::Text* name = nullptr;
        engine::Text* unlocked = nullptr;
    };

    // Set by the scene.
    UIManager* ui = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* shade = nullptr;  // over the rest of the game, keeps presses from it
    engine::Text* profile = nullptr;
    engine::GameObject* noScores = nullptr;
    std::vector<ScoreLine> scores;  // kRows of them
    std::vector<AchievementLine> achievements;

    // The close control.
    void Close();
    // The platform's screens the app installed (GameServicesScreens), once the platform is
    // active; else nothing.
    static GameServicesScreens* Platform(const engine::Engine& engine);
    // The day of a stored "YYYY-MM-DD hh:mm:ss" as the language writes it: as stored in
    // English, in Ge'ez numerals in Amharic ("፳፻፳፯-፩-፪").
    static std::string DayText(const std::string& date, int language);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Fill(const GameServicesScreens& services);
    void FillScores(const GameServicesScreens& services, int language);
    void FillAchievements(const GameServicesScreens& services, int language);

    bool shown_ = false;
};

}  // namespace game
