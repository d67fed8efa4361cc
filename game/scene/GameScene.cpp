#include "game/scene/GameScene.h"

#include <cassert>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEventSystem.h"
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
#include "game/screens/GameMultiLang.h"
#include "game/screens/LangDropDown.h"
#include "game/screens/TextTranslator.h"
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

// A label whose text comes from the language table under `key`.
engine::Text& Translated(Scene& scene, std::string name, GameObject* parent, float x, float y,
                         float w, float h, float fontSize, engine::Color color, std::string key) {
    engine::Text& text = Label(scene, std::move(name), parent, x, y, w, h, fontSize, color);
    text.gameObject().AddComponent<TextTranslator>().key = std::move(key);
    return text;
}

// A control with a translated caption. Every control clicks when pressed.
engine::Button& TextButton(Scene& scene, UIManager& ui, std::string name, GameObject* parent,
                           float x, float y, float w, float h, std::string key) {
    GameObject& object = Widget(scene, name, parent, x, y, w, h);
    auto& plate = object.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    Translated(scene, name + " Label", &object, 0, 0, w, h, h > 120 ? 56 : 44, {1, 1, 1, 1},
               std::move(key));
    auto& button = object.AddComponent<engine::Button>();
    button.AddListener([&ui] { ui.ButtonClickSound(); });
    return button;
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

constexpr engine::Color kPanelColor{0.14f, 0.2f, 0.24f, 0.97f};
constexpr engine::Color kPanelText{1, 1, 1, 1};
constexpr float kPanelX = 90;
constexpr float kPanelW = 900;
constexpr float kButtonH = 130;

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

// A panel: a centred plate that keeps clicks from what lies behind it. Starts hidden.
GameObject& Panel(Scene& scene, std::string name, GameObject& canvas, float y, float h,
                  std::string titleKey) {
    GameObject& panel = Widget(scene, std::move(name), &canvas, kPanelX, y, kPanelW, h);
    auto& plate = panel.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kPanelColor);
    panel.AddComponent<engine::Outline>();
    Translated(scene, panel.name() + " Title", &panel, 0, 30, kPanelW, 110, 64, kPanelText,
               std::move(titleKey));
    return panel;
}

// Two switch buttons in one place, "on" and "off"; the screen controller shows the one that
// matches the stored switch.
void SwitchRow(Scene& scene, UIManager& ui, GameObject& panel, const std::string& name, float y,
               const char* captionKey, engine::GameObject*& onBtn, engine::GameObject*& offBtn,
               void (UIManager::*toggle)()) {
    Translated(scene, name + " Caption", &panel, 60, y, 420, kButtonH, 52, kPanelText, captionKey)
        .alignment = engine::TextAlign::Left;
    auto& on = TextButton(scene, ui, name + " On", &panel, 540, y, 300, kButtonH, "ON");
    auto& off = TextButton(scene, ui, name + " Off", &panel, 540, y, 300, kButtonH, "OFF");
    on.AddListener([&ui, toggle] { (ui.*toggle)(); });
    off.AddListener([&ui, toggle] { (ui.*toggle)(); });
    onBtn = &on.gameObject();
    offBtn = &off.gameObject();
}

// The top bar: the title on the start screen, the score and the best while playing.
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
    Translated(scene, "Score Caption", &scores, 40, 146, 400, 40, 36, kNightText, "SCORE");
    Translated(scene, "Best Caption", &scores, 460, 146, 400, 40, 36, kNightText, "BEST");
    auto& score = Label(scene, "Score", &scores, 40, 180, 400, 96, 88, kNightText);
    score.gameObject().AddComponent<engine::Animator>();
    ui.score = &score;
    ui.bestScore = &Label(scene, "Best Score", &scores, 460, 180, 400, 96, 72, kNightText);
    GameObject& best = Widget(scene, "New Best", &scores, 460, 96, 400, 50);
    Translated(scene, "New Best Label", &best, 0, 0, 400, 50, 40, kTitleColor, "NEW_BEST");
    ui.newBestScore = &best;

    GameObject& pause = Widget(scene, "Pause Buttons", &header, 920, 150, 130, 130);
    ui.PauseButtons = &pause;
    auto& pauseButton = TextButton(scene, ui, "Pause Button", &pause, 0, 0, 130, 130, "PAUSE");
    pauseButton.AddListener([&ui] { ui.Pause(); });
}

// The controls at the bottom of the start and game-over screens.
void AddBottomControls(Scene& scene, UIManager& ui, GameObject& canvas) {
    auto& play = TextButton(scene, ui, "Play Button", &canvas, 240, 1690, 600, 160, "PLAY");
    play.AddListener([&ui] { ui.StartGame(); });
    ui.playBtn = &play.gameObject();

    GameObject& menu = Widget(scene, "Menu Buttons", &canvas, 0, 1700, 1080, 220);
    ui.MenuButtons = &menu;
    TextButton(scene, ui, "Settings Button", &menu, 40, 40, 150, kButtonH, "SETTINGS")
        .AddListener([&ui] { ui.OpenSetting(); });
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

void AddPausePanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Panel(scene, "Pause Panel", canvas, 480, 960, "PAUSED");
    ui.pauseUI = &panel;
    TextButton(scene, ui, "Resume Button", &panel, 150, 170, 600, kButtonH, "RESUME")
        .AddListener([&ui] { ui.Unpause(); });
    TextButton(scene, ui, "Pause Restart Button", &panel, 150, 324, 600, kButtonH, "RESTART")
        .AddListener([&ui] { ui.RestartGame(); });
    TextButton(scene, ui, "Pause Home Button", &panel, 150, 478, 600, kButtonH, "HOME")
        .AddListener([&ui] { ui.ToHome(); });
    SwitchRow(scene, ui, panel, "Pause Effects", 632, "EFFECTS", ui.soundOnBtn1, ui.soundOffBtn1,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Pause Music", 786, "MUSIC", ui.musicOnBtn1, ui.musicOffBtn1,
              &UIManager::ToggleMusic);
}

// Effects, music, theme, language; then the info and about panels, and the maker's pages.
void AddSettingsPanel(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& panel = Panel(scene, "Settings Panel", canvas, 300, 1320, "SETTINGS");
    ui.settingsUI = &panel;
    SwitchRow(scene, ui, panel, "Effects", 170, "EFFECTS", ui.soundOnBtn, ui.soundOffBtn,
              &UIManager::ToggleSound);
    SwitchRow(scene, ui, panel, "Music", 324, "MUSIC", ui.musicOnBtn, ui.musicOffBtn,
              &UIManager::ToggleMusic);

    // On is day: a sun shows on the control. The toggle starts on; at night the theme turns
    // it off when the scene starts.
    Translated(scene, "Theme Caption", &panel, 60, 478, 420, kButtonH, 52, kPanelText, "THEME")
        .alignment = engine::TextAlign::Left;
    GameObject& theme = Widget(scene, "Theme Toggle", &panel, 540, 478, 300, kButtonH);
    auto& plate = theme.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.raycastTarget = true;
    plate.SetColor(kControlColor);
    auto& sun = Widget(scene, "Sun", &theme, 115, 30, 70, 70).AddComponent<engine::Image>();
    sun.shape = engine::Image::Shape::RoundedPlate;
    sun.cornerRadius = 35;
    sun.SetColor(kSunColor);
    auto& toggle = theme.AddComponent<engine::Toggle>();
    toggle.graphic = &sun;
    auto& themes = theme.AddComponent<ToggleDayNight>();
    toggle.AddListener([&themes](bool on) { themes.ToggleDayNightValueChange(on); });

    // The language chooser: English, then Amharic.
    Translated(scene, "Language Caption", &panel, 60, 632, 420, kButtonH, 52, kPanelText,
               "LANGUAGE")
        .alignment = engine::TextAlign::Left;
    GameObject& chooser = Widget(scene, "Language Chooser", &panel, 300, 632, 540, kButtonH);
    auto& dropdown = chooser.AddComponent<engine::Dropdown>();
    dropdown.options = {"English", "አማርኛ"};
    chooser.AddComponent<LangDropDown>().myLangs = {"eng", "amh"};
    TextButton(scene, ui, "English Button", &chooser, 0, 0, 258, kButtonH, "ENGLISH")
        .AddListener([&dropdown] { dropdown.SetValue(0); });
    TextButton(scene, ui, "Amharic Button", &chooser, 282, 0, 258, kButtonH, "AMHARIC")
        .AddListener([&dropdown] { dropdown.SetValue(1); });

    TextButton(scene, ui, "Info Button", &panel, 60, 800, 380, kButtonH, "INFO").AddListener([&ui] {
        ui.OpenInfo();
    });
    TextButton(scene, ui, "About Button", &panel, 460, 800, 380, kButtonH, "ABOUT")
        .AddListener([&ui] { ui.OpenAbout(); });
    TextButton(scene, ui, "Website Button", &panel, 60, 954, 380, kButtonH, "WEBSITE")
        .AddListener([&ui] { ui.GoToWebsite(); });
    TextButton(scene, ui, "Privacy Button", &panel, 460, 954, 380, kButtonH, "PRIVACY")
        .AddListener([&ui] { ui.PrivacyPolicy(); });
    TextButton(scene, ui, "Close Settings Button", &panel, 150, 1140, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseSetting(); });
}

void AddInfoAndAbout(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& info = Panel(scene, "Info Panel", canvas, 200, 1520, "INFO_TITLE");
    ui.infoUI = &info;
    engine::Text& lesson =
        Translated(scene, "Info Body", &info, 50, 150, 800, 1160, 44, kPanelText, "INFO_BODY");
    lesson.alignment = engine::TextAlign::Left;
    lesson.lineSpacing = 1.25f;
    TextButton(scene, ui, "Close Info Button", &info, 150, 1340, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.Closeinfo(); });

    GameObject& about = Panel(scene, "About Panel", canvas, 400, 1120, "ABOUT_TITLE");
    ui.aboutUI = &about;
    Translated(scene, "About Body", &about, 50, 150, 800, 360, 44, kPanelText, "ABOUT_BODY")
        .lineSpacing = 1.25f;
    Translated(scene, "Version Caption", &about, 50, 520, 390, 70, 40, kPanelText, "VERSION")
        .alignment = engine::TextAlign::Right;
    Label(scene, "Version", &about, 460, 520, 390, 70, 40, kPanelText).SetText(GEEZ_VERSION);
    TextButton(scene, ui, "More Games Button", &about, 60, 620, 380, kButtonH, "MORE_GAMES")
        .AddListener([&ui] { ui.MoreGames(); });
    TextButton(scene, ui, "Youtube Button", &about, 460, 620, 380, kButtonH, "YOUTUBE")
        .AddListener([&ui] { ui.Youtube(); });
    TextButton(scene, ui, "Close About Button", &about, 150, 940, 600, kButtonH, "CLOSE")
        .AddListener([&ui] { ui.CloseAbout(); });
}

void AddDialogs(Scene& scene, UIManager& ui, GameObject& canvas) {
    GameObject& exit = Panel(scene, "Exit Panel", canvas, 700, 460, "EXIT_QUESTION");
    ui.exitPanel = &exit;
    TextButton(scene, ui, "Exit Yes Button", &exit, 60, 260, 380, kButtonH, "YES")
        .AddListener([&ui] { ui.OnUserClickYesNO(1); });
    TextButton(scene, ui, "Exit No Button", &exit, 460, 260, 380, kButtonH, "NO")
        .AddListener([&ui] { ui.OnUserClickYesNO(0); });

    GameObject& rate = Panel(scene, "Rate Panel", canvas, 700, 460, "RATE_QUESTION");
    ui.ratePanel = &rate;
    rate.SetActive(false);
    TextButton(scene, ui, "Rate Button", &rate, 60, 260, 380, kButtonH, "RATE").AddListener([&ui] {
        ui.RateBtn();
    });
    TextButton(scene, ui, "Later Button", &rate, 460, 260, 380, kButtonH, "LATER")
        .AddListener([&ui] { ui.LaterBtn(); });

    engine::Text& notice = Translated(scene, "Share Notice", &canvas, 90, 1540, 900, 100, 44,
                                      kPanelText, "SHARED_NOTICE");
    auto& plate = notice.gameObject().AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetColor(kPanelColor);
    notice.gameObject().SetActive(false);
    ui.shareNotice = &notice.gameObject();
}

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
    theme.titleTxt1 = &Part<engine::Text>(Child(Child(canvas, "Game Over"), "Game Over Label"));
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
