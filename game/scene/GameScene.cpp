#include "game/scene/GameScene.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/board/Tile.h"
#include "game/scene/SceneParts.h"
#include "game/screens/DayNight.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

using namespace scene_parts;

UIManager& AddScreens(Scene& scene, GameObject& canvas) {
    scene.CreateObject("Event System").AddComponent<engine::UiEventSystem>();
    auto& ui = scene.CreateObject("UI Manager").AddComponent<UIManager>();
    ui.mainCanvas = &canvas;
    AddHeader(scene, ui, canvas);
    AddBottomControls(scene, ui, canvas);
    AddPausePanel(scene, ui, canvas);
    AddSettingsPanel(scene, ui, canvas);
    AddInfoAndAbout(scene, ui, canvas);
    AddDialogs(scene, ui, canvas);
    return ui;
}

// Night: dark canvas, board and cells with white score text. Day: all white with dark text.
// The tile plates and numerals, and the panels, keep their own colours in both.
void AddTheme(Scene& scene, GameObject& canvas) {
    GameObject& header = Child(canvas, "Header");
    GameObject& scores = Child(header, "Score Display");
    GameObject& board = Child(canvas, "Board");
    auto& theme = scene.CreateObject("Day Night").AddComponent<DayNight>();
    theme.broadPanel = &Part<engine::Image>(board);
    theme.score = &ScorePlate(scene, "Score Plate", scores, 80);
    theme.highScore = &ScorePlate(scene, "Best Score Plate", scores, 460);
    theme.blackBlack_whiteWhite = {&Part<engine::Image>(canvas)};
    for (const GameObject* tile : board.children()) {
        theme.tileList.push_back(&Part<engine::Image>(*tile));
    }
    theme.tileListGame = {&Part<engine::Image>(Child(canvas, "Tile Preview"))};
    for (const char* label : {"Score", "Best Score", "Score Caption", "Best Caption"}) {
        theme.btnTextsBW_WB.push_back(&Part<engine::Text>(Child(scores, label)));
    }
    for (const char* panel : {"Pause Panel", "Settings Panel", "Info Panel", "About Panel",
                              "Exit Panel", "Rate Panel"}) {
        theme.panels.push_back(&Part<engine::Image>(Child(canvas, panel)));
    }
    auto* title = &Part<engine::Text>(Child(header, "Title"));
    theme.titleTxt = title;
    theme.titleTxt1 = &Part<engine::Text>(
        Child(Child(Child(canvas, "Game Over"), "Game Over Card"), "Game Over Label"));
    theme.gameOverTxt = theme.titleTxt1;
    theme.gameOverTxt->gameObject().AddComponent<engine::Outline>();
}

}  // namespace

void BuildGameScene(Scene& scene) {
    scene.CreateObject("Languages").AddComponent<GameMultiLang>().defaultLang = "eng";
    AddManagers(scene);
    GameObject& canvas = Widget(scene, "Canvas", nullptr, 0, 0, BoardLayout::kCanvasWidth,
                                BoardLayout::kCanvasHeight);
    canvas.AddComponent<engine::Image>().SetColor(kNightGrey);
    AddBoard(scene, canvas);
    AddScreens(scene, canvas);
    AddTheme(scene, canvas);
}

}  // namespace game
