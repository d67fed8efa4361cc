#include "game/scene/GameScene.h"

#include <cassert>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundClips.h"
#include "game/audio/SoundManager.h"
#include "game/board/GameBroadManager.h"
#include "game/board/Tile.h"
#include "game/board/TileStyleHolder.h"
#include "game/flow/GameManager.h"
#include "game/flow/InputManager.h"
#include "game/flow/ScoreManager.h"
#include "game/flow/SwipeControl.h"
#include "game/scene/TilePalette.h"
#include "game/screens/DayNight.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "game/util/AutoGridLayout.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Scene;

// The scene is built in night colours, the theme a new player gets; the stored theme is
// applied over them when the scene starts, before the first frame is drawn.
constexpr engine::Color kNightGrey{0.25f, 0.25f, 0.25f, 1};
constexpr engine::Color kNightText{1, 1, 1, 1};
// Colours that stay the same in both themes, so they must read on dark grey and on white.
constexpr engine::Color kTitleColor{0.95f, 0.4f, 0.2f, 1};
constexpr engine::Color kControlColor{0.16f, 0.55f, 0.45f, 1};
constexpr engine::Color kSunColor{1, 0.78f, 0.2f, 1};

// A widget placed by its top-left corner and size inside its parent, in canvas pixels.
GameObject& Widget(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                   float h) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {w, h};
    return object;
}

engine::Text& Label(Scene& scene, std::string name, GameObject* parent, float x, float y, float w,
                    float h, float fontSize, engine::Color color) {
    GameObject& object = Widget(scene, std::move(name), parent, x, y, w, h);
    auto& text = object.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.SetColor(color);
    return text;
}

engine::Button& TextButton(Scene& scene, std::string name, GameObject* parent, float x, float y,
                           float w, float h, std::string_view caption) {
    GameObject& object = Widget(scene, name, parent, x, y, w, h);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    Label(scene, name + " Label", &object, 0, 0, w, h, 64, {1, 1, 1, 1}).SetText(caption);
    return object.AddComponent<engine::Button>();
}

// A board cell: background on the root, the plate on "NumberCell", the numeral on top.
Tile& MakeTile(Scene& scene, std::string name, GameObject* parent, float x, float y, float size) {
    GameObject& root = Widget(scene, std::move(name), parent, x, y, size, size);
    auto& background = root.AddComponent<engine::Image>();
    background.shape = engine::Image::Shape::RoundedPlate;
    background.SetColor(kNightGrey);
    root.AddComponent<engine::Animator>();
    // A faint well marks an empty cell on the board in either theme.
    GameObject& well = Widget(scene, "Well", &root, 6, 6, size - 12, size - 12);
    auto& wellImage = well.AddComponent<engine::Image>();
    wellImage.shape = engine::Image::Shape::RoundedPlate;
    wellImage.SetColor({0, 0, 0, 0.16f});
    GameObject& cell = Widget(scene, "NumberCell", &root, 6, 6, size - 12, size - 12);
    auto& plate = cell.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetEnabled(false);
    engine::Text& numeral =
        Label(scene, "Numeral", &cell, 0, 0, size - 12, size - 12, size * 0.5f, {0, 0, 0, 1});
    numeral.SetEnabled(false);
    return root.AddComponent<Tile>();
}

void AddManagers(Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.orthographicSize =
        BoardLayout::kCanvasHeight / 2 / BoardLayout::kPitch * BoardLayout::kWorldPerPitch;

    scene.CreateObject("Game Manager").AddComponent<GameManager>().targetFrameRate = 30;
    scene.CreateObject("Score Manager").AddComponent<ScoreManager>();
    scene.CreateObject("Tile Styles").AddComponent<TileStyleHolder>().TileStyles = TilePalette();

    GameObject& soundObject = scene.CreateObject("Sound Manager");
    auto& sound = soundObject.AddComponent<SoundManager>();
    auto& music = scene.CreateObject("Music", &soundObject).AddComponent<engine::AudioSource>();
    music.volume = 0.5f;
    sound.bgmSource = &music;
    sound.sfxSource =
        &scene.CreateObject("Effects", &soundObject).AddComponent<engine::AudioSource>();
    sound.background.clip = FindSoundClip("background");
    sound.button.clip = FindSoundClip("button");
    sound.gameOver.clip = FindSoundClip("game-over");
    sound.audioClipScore.clip = FindSoundClip("merge");
    sound.audioClipCol.clip = FindSoundClip("falling-step");
    sound.coin.clip = FindSoundClip("coin");
    sound.tick.clip = FindSoundClip("tick");
    sound.unlock.clip = FindSoundClip("unlock");
}

void AddBoard(Scene& scene, GameObject& canvas) {
    auto& board = scene.CreateObject("Board Manager").AddComponent<GameBroadManager>();
    GameObject& grid =
        Widget(scene, "Board", &canvas, 0, BoardLayout::kTop - BoardLayout::kMargin,
               BoardLayout::kCanvasWidth,
               BoardLayout::kPitch * 6 + 2 * BoardLayout::kMargin - BoardLayout::kGap);
    grid.AddComponent<engine::Image>().SetColor(kNightGrey);  // the board panel
    // Six columns of cells that fill the board inside its margin, with even gaps: the cells
    // come out at BoardLayout's measures, which the player and the swipe rely on.
    auto& layout = grid.AddComponent<AutoGridLayout>();
    layout.m_IsColumn = true;
    layout.m_Column = GameBroadManager::maxCol;
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = GameBroadManager::maxCol;
    layout.padding = {BoardLayout::kMargin, BoardLayout::kMargin, BoardLayout::kMargin,
                      BoardLayout::kMargin};
    layout.spacing = {BoardLayout::kGap, BoardLayout::kGap};
    // The 36 cells in reading order; their names sort row by row ("Tile 2" before "Tile 10").
    // The board's grid places them, and nothing else may sit on the board: every child of it
    // takes a cell.
    for (int i = 0; i < GameBroadManager::maxRow * GameBroadManager::maxCol; ++i) {
        MakeTile(scene, "Tile " + std::to_string(i), &grid, 0, 0, BoardLayout::kCell);
    }
    // The preview cell sorts after every board cell.
    board.tileRandom =
        &MakeTile(scene, "Tile Preview", &canvas, (BoardLayout::kCanvasWidth - 200) / 2, 330, 200);

    scene.CreateObject("Swipe").AddComponent<SwipeControl>().distanceX = 1.1f;
    scene.CreateObject("Input").AddComponent<InputManager>();
}

void AddScreens(Scene& scene, GameObject& canvas, const SceneOptions& options) {
    auto& ui = scene.CreateObject("UI Manager").AddComponent<UIManager>();
    ui.startsByItself = options.startsByItself;
    GameObject& header = Widget(scene, "Header", &canvas, 0, 0, BoardLayout::kCanvasWidth, 300);
    Label(scene, "Score Caption", &header, 40, 146, 480, 40, 36, kNightText).SetText("Score");
    Label(scene, "Best Caption", &header, 560, 146, 480, 40, 36, kNightText).SetText("Best");
    auto& score = Label(scene, "Score", &header, 40, 180, 480, 96, 88, kNightText);
    score.gameObject().AddComponent<engine::Animator>();
    ui.score = &score;
    ui.bestScore = &Label(scene, "Best Score", &header, 560, 180, 480, 96, 72, kNightText);

    auto& play = TextButton(scene, "Play Button", &canvas, 240, 1700, 600, 150, "Play");
    play.AddListener([&ui] { ui.StartGame(); });
    auto& restart = TextButton(scene, "Restart Button", &canvas, 240, 1700, 600, 150, "Restart");
    restart.AddListener([&ui] { ui.RestartGame(); });
    if (options.startsByItself) {
        // Games come by themselves, so the controls for them stay off the screen.
        play.gameObject().SetActive(false);
        restart.gameObject().SetActive(false);
    }
}

// A widget the scene made earlier, found by name below `parent`.
GameObject& Child(const GameObject& parent, std::string_view name) {
    GameObject* found = parent.FindChild(name);
    assert(found != nullptr && "the theme needs a widget the scene no longer makes");
    return *found;
}

template <class T>
T& Part(const GameObject& object) {
    T* found = object.GetComponent<T>();
    assert(found != nullptr && "the theme needs a part the widget no longer has");
    return *found;
}

// A thin bar under a score label. It takes the theme's score plate colours (white at night,
// black by day), so it sits under the numbers rather than behind them, where it would hide
// them.
engine::Image& ScorePlate(Scene& scene, std::string name, GameObject& header, float x) {
    GameObject& object = Widget(scene, std::move(name), &header, x, 276, 400, 8);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.cornerRadius = 4;
    plate.SetColor(kNightText);
    return plate;
}

engine::Text& AddTitle(Scene& scene, GameObject& header) {
    engine::Text& title = Label(scene, "Title", &header, 40, 16, 840, 130, 80, kTitleColor);
    title.alignment = engine::TextAlign::Left;
    title.SetText("Ge'ez Drop");
    auto& outline = title.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = kNightGrey;
    outline.effectDistance = 3;
    return title;
}

// On is day: a sun shows on the control. The toggle starts on; at night the theme turns it
// off when the scene starts.
void AddThemeToggle(Scene& scene, GameObject& header) {
    GameObject& object = Widget(scene, "Theme Toggle", &header, 920, 16, 130, 130);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    auto& sun = Widget(scene, "Sun", &object, 30, 30, 70, 70).AddComponent<engine::Image>();
    sun.shape = engine::Image::Shape::RoundedPlate;
    sun.cornerRadius = 35;
    sun.SetColor(kSunColor);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.graphic = &sun;
    auto& themes = object.AddComponent<ToggleDayNight>();
    toggle.AddListener([&themes](bool on) { themes.ToggleDayNightValueChange(on); });
}

// Night: dark canvas, board and cells with white score text. Day: all white with dark text.
// The tile plates and numerals keep their own colours in both.
void AddTheme(Scene& scene, GameObject& canvas) {
    GameObject& header = Child(canvas, "Header");
    GameObject& board = Child(canvas, "Board");
    auto& theme = scene.CreateObject("Day Night").AddComponent<DayNight>();
    theme.broadPanel = &Part<engine::Image>(board);
    theme.score = &ScorePlate(scene, "Score Plate", header, 80);
    theme.highScore = &ScorePlate(scene, "Best Score Plate", header, 600);
    theme.blackBlack_whiteWhite = {&Part<engine::Image>(canvas)};
    for (const GameObject* tile : board.children()) {
        theme.tileList.push_back(&Part<engine::Image>(*tile));
    }
    theme.tileListGame = {&Part<engine::Image>(Child(canvas, "Tile Preview"))};
    for (const char* label : {"Score", "Best Score", "Score Caption", "Best Caption"}) {
        theme.btnTextsBW_WB.push_back(&Part<engine::Text>(Child(header, label)));
    }
    engine::Text& title = AddTitle(scene, header);
    theme.titleTxt = &title;
    theme.titleTxt1 = &title;
    theme.gameOverTxt = &title;
    AddThemeToggle(scene, header);
}

}  // namespace

void BuildGameScene(Scene& scene, const SceneOptions& options) {
    AddManagers(scene);
    GameObject& canvas = Widget(scene, "Canvas", nullptr, 0, 0, BoardLayout::kCanvasWidth,
                                BoardLayout::kCanvasHeight);
    canvas.AddComponent<engine::Image>().SetColor(kNightGrey);
    AddBoard(scene, canvas);
    AddScreens(scene, canvas, options);
    AddTheme(scene, canvas);
}

}  // namespace game
