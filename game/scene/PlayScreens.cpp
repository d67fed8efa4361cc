#include "game/scene/SceneParts.h"

#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/UIManager.h"

namespace game::scene_parts {

// A bar under a score column, in the score's colour (white at night, black by day). The bar
// under the best is full; the one under the score grows with it, so its length shows how near
// the best the game is.
engine::Image& ScorePlate(Scene& scene, std::string name, GameObject& header, float x) {
    GameObject& object = Widget(scene, std::move(name), &header, x, 280, kScoreBarWidth, 8);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.cornerRadius = 4;
    plate.SetColor(kNightText);
    return plate;
}

// The top bar: the title on the start screen; the score, the best and the next tile while
// playing.
void AddHeader(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& header = Widget(scene, "Header", &canvas, 0, 0, BoardLayout::kCanvasWidth, 300);
    ui.header = &header;
    engine::Text& title =
        Translated(scene, "Title", &header, 40, 40, 1000, 200, 120, kTitleColor, "TITLE");
    auto& outline = title.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = kNightGrey;
    outline.effectDistance = 3;
    ui.title = &title.gameObject();

    GameObject& scores = Widget(scene, "Score Display", &header, 0, 0, 900, 300);
    ui.ScoreImg = &scores;
    Translated(scene, "Score Caption", &scores, 40, 140, 400, 44, 36, kNightText, "SCORE");
    Translated(scene, "Best Caption", &scores, 460, 140, 400, 44, 36, kNightText, "BEST");
    auto& score = Label(scene, "Score", &scores, 40, 180, 400, 96, 88, kNightText);
    score.gameObject().AddComponent<engine::Animator>();
    ui.score = &score;
    ui.bestScore = &Label(scene, "Best Score", &scores, 460, 180, 400, 96, 72, kNightText);
    GameObject& best = Widget(scene, "New Best", &scores, 460, 90, 400, 50);
    Translated(scene, "New Best Label", &best, 0, 0, 400, 50, 40, kTitleColor, "NEW_BEST");
    ui.newBestScore = &best;
    // Beside the preview cell (which the board makes below the header).
    Translated(scene, "Next Caption", &scores, 100, 400, 320, 70, 44, kNightText, "NEXT")
        .alignment = engine::TextAlign::Right;

    GameObject& pause = Widget(scene, "Pause Buttons", &header, 920, 150, 130, 130);
    ui.PauseButtons = &pause;
    auto& pauseButton = IconButton(scene, ui, "Pause Button", &pause, 0, 0, 130, 130, "PAUSE");
    PauseIcon(scene, pauseButton.gameObject(), 65, 65, 64);
    pauseButton.AddListener([&ui] { ui.Pause(); });
}

// The controls at the bottom of the start and game-over screens.
void AddBottomControls(Scene& scene, UIManager& ui, GameObject& canvas) {
    auto& play = TextButton(scene, ui, "Play Button", &canvas, 240, 1690, 600, 160, "PLAY");
    play.AddListener([&ui] { ui.StartGame(); });
    ui.playBtn = &play.gameObject();

    GameObject& menu = Widget(scene, "Menu Buttons", &canvas, 0, 1700, 1080, 220);
    ui.MenuButtons = &menu;
    auto& settings =
        IconButton(scene, ui, "Settings Button", &menu, 40, 40, 150, kButtonH, "SETTINGS");
    GearIcon(scene, settings.gameObject(), 75, 65, 84, kControlColor);
    settings.AddListener([&ui] { ui.OpenSetting(); });
    TextButton(scene, ui, "Share Button", &menu, 890, 40, 150, kButtonH, "SHARE")
        .AddListener([&ui] { ui.ShareSocial(); });

    // Below the board: the heading, then the controls level with the menu buttons.
    GameObject& over = Widget(scene, "Game Over", &canvas, 0, 1644, 1080, 276);
    ui.GameOverTitle = &over;
    Translated(scene, "Game Over Label", &over, 0, 0, 1080, 56, 48, kTitleColor, "GAME_OVER");
    TextButton(scene, ui, "Restart Button", &over, 214, 96, 424, kButtonH, "RESTART")
        .AddListener([&ui] { ui.RestartGame(); });
    TextButton(scene, ui, "Home Button", &over, 662, 96, 204, kButtonH, "HOME").AddListener([&ui] {
        ui.ToHome();
    });
}

}  // namespace game::scene_parts
