#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/SceneParts.h"
#include "game/screens/AchievementToast.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/AchievementList.h"
#include "game/services/PlayGameService.h"

namespace game::scene_parts {

namespace {

// Where the leaderboard screen's lines go, in the panel's pixels.
constexpr float kLeaderboardY = 230;
constexpr float kLeaderboardH = 1350;
constexpr float kLineX = 40;
constexpr float kLineW = kPanelW - 2 * kLineX;
constexpr float kLineH = 56;
constexpr float kLinePitch = 58;
constexpr float kScoresY = 200;
constexpr float kAchievementsCaptionY = kScoresY + kLinePitch * LeaderboardScreen::kRows + 10;
constexpr float kAchievementsY = kAchievementsCaptionY + 66;
constexpr float kLineFont = 40;
// A faint green behind the player's best: it reads under light text at night and dark text by
// day alike.
constexpr engine::Color kBestLineColor{0.12f, 0.5f, 0.42f, 0.35f};

engine::Image& Plate(GameObject& object, engine::Color color, float radius) {
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.cornerRadius = radius;
    plate.SetColor(color);
    return plate;
}

// Sign-in and the leaderboard share the place beside the settings; the component shows the one
// that fits the sign-in state.
void AddMenuButtons(Scene& scene, UIManager& ui, PlayGameService& services) {
    GameObject& menu = *ui.MenuButtons;
    auto& signIn =
        IconButton(scene, ui, "Sign In Button", &menu, 214, 40, 150, kButtonH, "SIGN_IN");
    PersonIcon(scene, signIn.gameObject(), 75, 65, 84);
    signIn.AddListener([&services] { services.SignIn(); });
    services.SignInButton = &signIn.gameObject();
    auto& leader =
        IconButton(scene, ui, "Leaderboard Button", &menu, 214, 40, 150, kButtonH, "LEADERBOARD");
    TrophyIcon(scene, leader.gameObject(), 75, 65, 88, kControlColor);
    leader.AddListener([&services] { services.ShowLeaderboard(); });
    services.LeaderButton = &leader.gameObject();
}

// Beside the new-best marker on the game-over card. Its caption is the component's own label
// ("Submit Score", then how the submission went), so it carries no translation of its own.
void AddSubmitButton(Scene& scene, UIManager& ui, GameObject& canvas, PlayGameService& services) {
    GameObject& card = Child(Child(canvas, "Game Over"), "Game Over Card");
    constexpr float kX = 440;
    constexpr float kW = 360;
    GameObject& submit = Widget(scene, "Submit Score Button", &card, kX, 330, kW, kButtonH);
    Plate(submit, kControlColor, 24).raycastTarget = true;
    auto& caption =
        Label(scene, "Submit Score Button Label", &submit, 0, 0, kW, kButtonH, 44, kIconColor);
    auto& button = submit.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    button.AddListener([&services] { services.AddScoreToLeaderboard(); });
    services.Success = &caption;
    ui.SubmitScoreBtn = &submit;
}

LeaderboardScreen::ScoreLine ScoreLine(Scene& scene, GameObject& panel, std::size_t i) {
    const std::string name = "Score Line " + std::to_string(i + 1);
    LeaderboardScreen::ScoreLine line;
    line.line = &Widget(scene, name, &panel, kLineX, kScoresY + kLinePitch * static_cast<float>(i),
                        kLineW, kLineH);
    GameObject& plate = Widget(scene, name + " Plate", line.line, 0, 0, kLineW, kLineH);
    line.plate = &Plate(plate, kBestLineColor, 16);
    line.rank = &Label(scene, name + " Rank", line.line, 0, 0, 100, kLineH, kLineFont, kPanelText);
    line.score =
        &Label(scene, name + " Score", line.line, 110, 0, 320, kLineH, kLineFont, kPanelText);
    line.date =
        &Label(scene, name + " Date", line.line, 440, 0, 240, kLineH, kLineFont, kPanelText);
    GameObject& mark = Widget(scene, name + " Best", line.line, 690, 4, 120, kLineH - 8);
    Plate(mark, kControlColor, 16);
    Translated(scene, name + " Best Label", &mark, 0, 0, 120, kLineH - 8, 32, kIconColor,
               "LEADERBOARD_BEST");
    line.mark = &mark;
    return line;
}

LeaderboardScreen::AchievementLine AchievementLine(Scene& scene, GameObject& panel, std::size_t i) {
    const std::string name = "Achievement Line " + std::to_string(i + 1);
    const float y = kAchievementsY + kLinePitch * static_cast<float>(i);
    LeaderboardScreen::AchievementLine line;
    line.name = &Label(scene, name, &panel, kLineX + 20, y, 480, kLineH, kLineFont, kPanelText);
    line.name->alignment = engine::TextAlign::Left;
    line.unlocked = &Label(scene, name + " Date", &panel, kLineX + 520, y, kLineW - 540, kLineH,
                           kLineFont, kPanelText);
    line.unlocked->alignment = engine::TextAlign::Right;
    return line;
}

// The platform's own screen, above the game's panels: the profile, the ten best scores and the
// achievements. Its presenter lives beside it, so that it can hide and show the panel.
void AddLeaderboardPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    // Like a phone's own screen it takes every press while it is open, but the banner's.
    GameObject& shade = Widget(scene, "Leaderboard Shade", &canvas, 0, 0, BoardLayout::kCanvasWidth,
                               BoardLayout::kBannerTop);
    Plate(shade, {0, 0, 0, 0.4f}, 0).raycastTarget = true;
    GameObject& panel =
        Widget(scene, "Leaderboard Panel", &canvas, kPanelX, kLeaderboardY, kPanelW, kLeaderboardH);
    Plate(panel, kPanelColor, 24).raycastTarget = true;
    panel.AddComponent<engine::Outline>();
    Translated(scene, "Leaderboard Panel Title", &panel, 0, 30, kPanelW, 100, 64, kPanelText,
               "LEADERBOARD");
    ui.backTakers.push_back(&panel);  // Escape closes it
    auto& screen = scene.CreateObject("Leaderboard Screen").AddComponent<LeaderboardScreen>();
    screen.ui = &ui;
    screen.panel = &panel;
    screen.shade = &shade;
    screen.profile =
        &Label(scene, "Leaderboard Profile", &panel, 0, 134, kPanelW, 56, 40, kPanelText);
    screen.noScores = &Translated(scene, "Leaderboard Empty", &panel, 0, kScoresY, kPanelW, kLineH,
                                  kLineFont, kPanelText, "LEADERBOARD_EMPTY")
                           .gameObject();
    for (std::size_t i = 0; i < LeaderboardScreen::kRows; ++i) {
        screen.scores.push_back(ScoreLine(scene, panel, i));
    }
    Translated(scene, "Achievements Caption", &panel, 0, kAchievementsCaptionY, kPanelW, 60, 48,
               kPanelText, "ACHIEVEMENTS");
    for (std::size_t i = 0; i < std::size(AchievementList::kAll); ++i) {
        screen.achievements.push_back(AchievementLine(scene, panel, i));
    }
    TextButton(scene, ui, "Close Leaderboard Button", &panel, 150, kLeaderboardH - 60 - kButtonH,
               600, kButtonH, "CLOSE")
        .AddListener([&screen] { screen.Close(); });
}

// Near the top, over the title and the scores, clear of the pause control.
void AddAchievementToast(Scene& scene, GameObject& canvas) {
    GameObject& toast = Widget(scene, "Achievement Toast", &canvas, kPanelX, 30, kPanelW, 110);
    auto& plate = Plate(toast, kPanelColor, 36);
    auto& text =
        Label(scene, "Achievement Toast Label", &toast, 20, 0, kPanelW - 40, 110, 40, kPanelText);
    auto& presenter =
        scene.CreateObject("Achievement Toast Control").AddComponent<AchievementToast>();
    presenter.toast = &toast;
    presenter.plate = &Part<engine::RectTransform>(plate.gameObject());
    presenter.text = &text;
}

}  // namespace

void AddServicesScreens(Scene& scene, UIManager& ui, GameObject& canvas,
                        PlayGameService& services) {
    AddMenuButtons(scene, ui, services);
    AddSubmitButton(scene, ui, canvas, services);
    AddLeaderboardPanel(scene, ui, canvas);
    AddAchievementToast(scene, canvas);
}

}  // namespace game::scene_parts
