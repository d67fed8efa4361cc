#include "game/scene/SceneParts.h"

#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/motion/ScorePulse.h"
#include "game/screens/GameOverCard.h"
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
    // A new score plays "NewScore": the label pulses.
    auto& scoreAnimator = score.gameObject().AddComponent<engine::Animator>();
    auto& pulse = score.gameObject().AddComponent<ScorePulse>();
    scoreAnimator.OnState("NewScore", [&pulse] { pulse.Pulse(); });
    ui.score = &score;
    ui.bestScore = &Label(scene, "Best Score", &scores, 460, 180, 400, 96, 72, kNightText);
    // Beside the preview cell (which the board makes below the header).
    Translated(scene, "Next Caption", &scores, 100, 370, 320, 70, 44, kNightText, "NEXT")
        .alignment = engine::TextAlign::Right;

    GameObject& pause = Widget(scene, "Pause Buttons", &header, 920, 150, 130, 130);
    ui.PauseButtons = &pause;
    auto& pauseButton = IconButton(scene, ui, "Pause Button", &pause, 0, 0, 130, 130, "PAUSE");
    PauseIcon(scene, pauseButton.gameObject(), 65, 65, 64);
    pauseButton.AddListener([&ui] { ui.Pause(); });
}

// The controls at the bottom of the start and game-over screens.
void AddBottomControls(Scene& scene, UIManager& ui, GameObject& canvas) {
    // Between the board and the banner strip.
    constexpr float kBoardBottom =
        BoardLayout::kTop + BoardLayout::kPitch * 6 - BoardLayout::kGap + BoardLayout::kMargin;
    static_assert(kBoardBottom <= 1600 && 1615 + 150 <= BoardLayout::kBannerTop &&
                  1600 + 40 + kButtonH <= BoardLayout::kBannerTop);
    // Right of the settings and the sign-in or leaderboard control, up to the share control.
    auto& play = TextButton(scene, ui, "Play Button", &canvas, 388, 1615, 478, 150, "PLAY");
    play.AddListener([&ui] { ui.StartGame(); });
    ui.playBtn = &play.gameObject();

    GameObject& menu = Widget(scene, "Menu Buttons", &canvas, 0, 1600, 1080, 180);
    ui.MenuButtons = &menu;
    auto& settings =
        IconButton(scene, ui, "Settings Button", &menu, 40, 40, 150, kButtonH, "SETTINGS");
    GearIcon(scene, settings.gameObject(), 75, 65, 84, kControlColor);
    settings.AddListener([&ui] { ui.OpenSetting(); });
    TextButton(scene, ui, "Share Button", &menu, 890, 40, 150, kButtonH, "SHARE")
        .AddListener([&ui] { ui.ShareSocial(); });

    AddGameOverCard(scene, ui, canvas);
}

// The game-over card over the dimmed board: the heading, the score and the best, the new-best
// marker (with the submit-score control beside it, ServicesScreens.cpp), then Restart and Home. It
// is built shown, like every screen, so that its captions have their texts before it is first
// drawn; the screen controller hides it at once.
void AddGameOverCard(Scene& scene, UIManager& ui, GameObject& canvas) {
    constexpr float kBoardY = BoardLayout::kTop - BoardLayout::kMargin;
    constexpr float kBoardH =
        BoardLayout::kPitch * 6 + 2 * BoardLayout::kMargin - BoardLayout::kGap;
    GameObject& over =
        Widget(scene, "Game Over", &canvas, 0, kBoardY, BoardLayout::kCanvasWidth, kBoardH);
    ui.GameOverTitle = &over;
    auto& presenter = over.AddComponent<GameOverCard>();
    GameObject& dim =
        Widget(scene, "Game Over Shade", &over, 0, 0, BoardLayout::kCanvasWidth, kBoardH);
    dim.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
    presenter.dim = &Part<engine::RectTransform>(dim);

    constexpr float kCardW = 840;
    constexpr float kCardH = 684;
    GameObject& card =
        Widget(scene, "Game Over Card", &over, (BoardLayout::kCanvasWidth - kCardW) / 2,
               (kBoardH - kCardH) / 2, kCardW, kCardH);
    auto& plate = card.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.cornerRadius = 36;
    plate.SetColor(kPanelColor);
    presenter.card = &Part<engine::RectTransform>(card);

    Translated(scene, "Game Over Label", &card, 0, 40, kCardW, 90, 72, kTitleColor, "GAME_OVER");
    constexpr float kHalf = kCardW / 2;
    Translated(scene, "Card Score Caption", &card, 0, 160, kHalf, 50, 40, kPanelText, "SCORE");
    Translated(scene, "Card Best Caption", &card, kHalf, 160, kHalf, 50, 40, kPanelText, "BEST");
    presenter.score = &Label(scene, "Card Score", &card, 0, 214, kHalf, 110, 96, kPanelText);
    presenter.best = &Label(scene, "Card Best", &card, kHalf, 214, kHalf, 110, 96, kPanelText);
    // The left half of its row: the submit-score control takes the right half.
    GameObject& best = Widget(scene, "Card New Best", &card, 20, 330, 400, kButtonH);
    Translated(scene, "Card New Best Label", &best, 0, 0, 400, kButtonH, 44, kTitleColor,
               "NEW_BEST");
    ui.newBestScore = &best;  // one marker, on the card

    // The main control first and wider; 24 apart, centred, in the card's lower part.
    constexpr float kRestartW = 440;
    constexpr float kHomeW = 300;
    constexpr float kGapW = 24;
    constexpr float kLeft = (kCardW - kRestartW - kGapW - kHomeW) / 2;
    constexpr float kButtonsY = kCardH - 60 - kButtonH;
    TextButton(scene, ui, "Restart Button", &card, kLeft, kButtonsY, kRestartW, kButtonH, "RESTART")
        .AddListener([&ui] { ui.RestartGame(); });
    TextButton(scene, ui, "Home Button", &card, kLeft + kRestartW + kGapW, kButtonsY, kHomeW,
               kButtonH, "HOME")
        .AddListener([&ui] { ui.ToHome(); });
}

}  // namespace game::scene_parts
