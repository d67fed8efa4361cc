#include "game/scene/GameScene.h"

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/board/Tile.h"
#include "game/scene/SceneParts.h"
#include "game/screens/DayNight.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/MenuKeys.h"
#include "game/screens/UIManager.h"
#include "game/services/PlayGameService.h"
#include "game/services/UMPManager.h"

namespace game {

namespace {

using namespace scene_parts;

UIManager& AddScreens(Scene& scene, GameObject& canvas) {
    scene.CreateObject("Event System").AddComponent<engine::UiEventSystem>();
    auto& ui = scene.CreateObject("UI Manager").AddComponent<UIManager>();
    ui.mainCanvas = &canvas;
    AddHeader(scene, ui, canvas);
    AddBottomControls(scene, ui, canvas);
    AddFirstGameHint(scene, canvas);  // under the panels
    AddCountIn(scene, canvas);
    AddFirstSightCard(scene, ui, canvas);
    AddPausePanel(scene, ui, canvas);
    AddSettingsPanel(scene, ui, canvas);
    AddInfoAndAbout(scene, ui, canvas);
    AddDialogs(scene, ui, canvas);
    AddProgressPanel(scene, ui, canvas);
    AddAdCards(scene, ui, canvas);  // above the panels
    return ui;
}

// The texts written straight on a panel (its title, captions, the lesson), not the captions of
// its controls, which keep white on their green and grey plates.
void AddPanelTexts(const GameObject& panel, std::vector<engine::Text*>& texts) {
    for (const GameObject* child : panel.children()) {
        if (auto* text = child->GetComponent<engine::Text>();
            text != nullptr && child->GetComponent<engine::Image>() == nullptr) {
            texts.push_back(text);
        }
    }
}

// The consent form's plate and the texts on it follow the panels.
void AddConsentTheme(DayNight& theme, const GameObject& canvas) {
    GameObject& plate = Child(Child(canvas, "Consent Form"), "Consent Plate");
    theme.panels.push_back(&Part<engine::Image>(plate));
    theme.panelPlates.push_back(&Part<engine::Image>(plate));
    AddPanelTexts(plate, theme.panelTexts);
}

// The lesson banner and the ad card are panels too; their answer and close controls keep
// their own colours.
void AddAdCardsTheme(GameObject& canvas, DayNight& theme) {
    GameObject& banner = Child(canvas, "Lesson Banner");
    theme.panelPlates.push_back(&Part<engine::Image>(banner));
    AddPanelTexts(banner, theme.panelTexts);
    GameObject& plate = Child(Child(canvas, "Ad Card"), "Ad Card Plate");
    theme.panelPlates.push_back(&Part<engine::Image>(plate));
    AddPanelTexts(plate, theme.panelTexts);
}

// The leaderboard screen is a panel, its lines written on it; the toast is a plate with a text.
void AddServicesTheme(DayNight& theme, GameObject& canvas) {
    GameObject& leaderboard = Child(canvas, "Leaderboard Panel");
    theme.panels.push_back(&Part<engine::Image>(leaderboard));
    theme.panelPlates.push_back(&Part<engine::Image>(leaderboard));
    AddPanelTexts(leaderboard, theme.panelTexts);
    for (const GameObject* line : leaderboard.children()) {
        if (line->name().starts_with("Score Line")) {
            for (const char* part : {" Rank", " Score", " Date"}) {
                theme.panelTexts.push_back(&Part<engine::Text>(Child(*line, line->name() + part)));
            }
        }
    }
    GameObject& toast = Child(canvas, "Achievement Toast");
    theme.panelPlates.push_back(&Part<engine::Image>(toast));
    AddPanelTexts(toast, theme.panelTexts);
}

// The first-sight card and the game-over reading are plates like the panels: the reading in
// the panels' text colour, the words under it and the card's tie line in the glow.
void AddReadingTheme(const GameObject& canvas, DayNight& theme) {
    GameObject& card = Child(canvas, "First Sight Card");
    theme.panelPlates.push_back(&Part<engine::Image>(card));
    theme.panelTexts.push_back(&Part<engine::Text>(Child(card, "First Sight Reading")));
    theme.glowTexts.push_back(&Part<engine::Text>(Child(card, "First Sight Words")));
    theme.glowImages.push_back(&Part<engine::Image>(Child(canvas, "First Sight Tie")));
    GameObject& plate = Child(Child(canvas, "Game Over"), "Game Over Reading");
    theme.panelPlates.push_back(&Part<engine::Image>(plate));
    theme.panelTexts.push_back(&Part<engine::Text>(Child(plate, "Game Over Reading Line")));
    theme.glowTexts.push_back(&Part<engine::Text>(Child(plate, "Game Over Reading Words")));
}

// Night: dark canvas, board and cells with white score text, slate panels. Day: all white
// with dark text, pale panels. The tile plates and numerals, and the controls, keep their own
// colours in both.
void AddTheme(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& header = Child(canvas, "Header");
    GameObject& scores = Child(header, "Score Display");
    GameObject& board = Child(canvas, "Board");
    auto& theme = scene.CreateObject("Day Night").AddComponent<DayNight>();
    theme.broadPanel = &Part<engine::Image>(board);
    theme.score = &ScorePlate(scene, "Score Plate", scores, 80);
    theme.highScore = &ScorePlate(scene, "Best Score Plate", scores, 500);
    ui.scoreBar = &Part<engine::RectTransform>(theme.score->gameObject());
    theme.blackBlack_whiteWhite = {&Part<engine::Image>(canvas)};
    for (const GameObject* tile : board.children()) {
        theme.tileList.push_back(&Part<engine::Image>(*tile));
        theme.wells.push_back(&Part<engine::Image>(Child(*tile, "Well")));
    }
    GameObject& preview = Child(canvas, "Tile Preview");
    theme.tileListGame = {&Part<engine::Image>(preview)};
    theme.wells.push_back(&Part<engine::Image>(Child(preview, "Well")));
    for (const char* label :
         {"Score", "Best Score", "Score Caption", "Best Caption", "Next Caption"}) {
        theme.btnTextsBW_WB.push_back(&Part<engine::Text>(Child(scores, label)));
    }
    for (const char* panel : {"Pause Panel", "Settings Panel", "Info Panel", "About Panel",
                              "Exit Panel", "Rate Panel", "Reading Panel", "Progress Panel"}) {
        GameObject& object = Child(canvas, panel);
        theme.panels.push_back(&Part<engine::Image>(object));
        theme.panelPlates.push_back(&Part<engine::Image>(object));
        AddPanelTexts(object, theme.panelTexts);
    }
    GameObject& info = Child(canvas, "Info Panel");
    for (const char* page : {"Info Rules Page", "Info Lesson Page"}) {
        AddPanelTexts(Child(info, page), theme.panelTexts);
    }
    for (const char* plate : {"First Game Hint", "Count In", "Share Notice", "Link Notice"}) {
        GameObject& object = Child(canvas, plate);
        theme.panelPlates.push_back(&Part<engine::Image>(object));
        AddPanelTexts(object, theme.panelTexts);
    }
    theme.panelTexts.push_back(&Part<engine::Text>(Child(canvas, "Share Notice")));
    theme.panelTexts.push_back(&Part<engine::Text>(Child(canvas, "Link Notice")));
    AddConsentTheme(theme, canvas);
    AddServicesTheme(theme, canvas);
    // The game-over card is a panel too; its heading keeps the title's colour.
    GameObject& card = Child(Child(canvas, "Game Over"), "Game Over Card");
    theme.panelPlates.push_back(&Part<engine::Image>(card));
    for (const char* label :
         {"Card Score Caption", "Card Best Caption", "Card Score", "Card Best"}) {
        theme.panelTexts.push_back(&Part<engine::Text>(Child(card, label)));
    }
    AddAdCardsTheme(canvas, theme);
    AddReadingTheme(canvas, theme);
    auto* title = &Part<engine::Text>(Child(header, "Title"));
    theme.titleTxt = title;
    theme.titleTxt1 = &Part<engine::Text>(Child(card, "Game Over Label"));
    theme.gameOverTxt = theme.titleTxt1;
    theme.gameOverTxt->gameObject().AddComponent<engine::Outline>();
}

// Up and Down walk the settings' controls in reading order; a switch is its on and its off
// control, in one place. The rings glow in the theme's colour.
void AddSettingsFocus(Scene& scene, const GameObject& canvas, MenuKeys& keys) {
    const GameObject& settings = Child(canvas, "Settings Panel");
    const GameObject& chooser = Child(settings, "Language Chooser");
    struct FocusStop {
        const GameObject* parent;
        std::vector<const char*> controls;
    };
    const FocusStop stops[] = {
        {&settings, {"Effects On", "Effects Off"}},
        {&settings, {"Music On", "Music Off"}},
        {&settings, {"Theme Toggle"}},
        {&chooser, {"English Button"}},
        {&chooser, {"Amharic Button"}},
        {&settings, {"Motion On", "Motion Off"}},
        {&settings, {"First Sight On", "First Sight Off"}},
        {&settings, {"Info Button"}},
        {&settings, {"About Button"}},
        {&settings, {"Website Button"}},
        {&settings, {"Privacy Button"}},
        {&settings, {"Privacy Choices Button"}},
        {&settings, {"Settings Reading Button"}},
        {&settings, {"Close Settings Button"}},
    };
    DayNight& theme = *scene.FindObjectOfType<DayNight>();
    for (const FocusStop& stop : stops) {
        PanelFocus::Stop& made = keys.settingsFocus.stops.emplace_back();
        for (const char* name : stop.controls) {
            made.controls.push_back(&Child(*stop.parent, name));
        }
        made.ring = &FocusRing(scene, *made.controls.front(), theme.glowImages);
    }
}

// Enter presses the first of these controls that shows: a dialog's safe answer, a panel's way
// back, then the main control of the game-over and start screens.
void AddMenuKeys(Scene& scene, UIManager& ui, GameObject& canvas) {
    auto& keys = scene.CreateObject("Menu Keys").AddComponent<MenuKeys>();
    keys.ui = &ui;
    // Where each control sits: a panel of the canvas (none: the canvas itself), and a plate
    // inside it (none: the panel itself).
    struct EnterKey {
        const char* panel;
        const char* plate;
        const char* button;
    };
    static constexpr EnterKey kEnter[] = {
        {"Consent Form", "Consent Plate", "Consent Close Button"},
        {"Leaderboard Panel", nullptr, "Close Leaderboard Button"},
        {"Progress Panel", nullptr, "Close Reading Button"},
        {"Exit Panel", nullptr, "Exit No Button"},
        {"Rate Panel", nullptr, "Later Button"},
        {"Info Panel", nullptr, "Close Info Button"},
        {"Reading Panel", nullptr, "Close Reading Button"},
        {"About Panel", nullptr, "Close About Button"},
        {"Settings Panel", nullptr, "Close Settings Button"},
        {"Pause Panel", nullptr, "Resume Button"},
        {"Game Over", "Game Over Card", "Restart Button"},
        {nullptr, nullptr, "Play Button"},
    };
    for (const EnterKey& key : kEnter) {
        const GameObject& panel = key.panel != nullptr ? Child(canvas, key.panel) : canvas;
        const GameObject& parent = key.plate != nullptr ? Child(panel, key.plate) : panel;
        keys.enterButtons.push_back(&Part<engine::Button>(Child(parent, key.button)));
    }
    AddSettingsFocus(scene, canvas, keys);
}

}  // namespace

void BuildGameScene(Scene& scene) {
    scene.CreateObject("Languages").AddComponent<GameMultiLang>().defaultLang = "eng";
    AddManagers(scene);
    // Signs in only when the player asks, so a start stays quiet.
    auto& services = scene.CreateObject("Play Game Service").AddComponent<PlayGameService>();
    services.CheckSignIn = false;
    scene.CreateObject("UMP Manager").AddComponent<UMPManager>();
    AddAdvertising(scene);
    GameObject& canvas = Widget(scene, "Canvas", nullptr, 0, 0, BoardLayout::kCanvasWidth,
                                BoardLayout::kCanvasHeight);
    canvas.AddComponent<engine::Image>().SetColor(kNightGrey);
    AddBoard(scene, canvas);
    UIManager& ui = AddScreens(scene, canvas);
    // The platform's screens, above the game's panels.
    AddServicesScreens(scene, ui, canvas, services);
    AddConsentForm(scene, ui, canvas);  // last: drawn above everything
    AddTheme(scene, ui, canvas);
    AddMenuKeys(scene, ui, canvas);
}

}  // namespace game
