#include "game/scene/GameScene.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
#include "game/screens/UIManager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Scene;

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
    plate.SetColor({0.16f, 0.55f, 0.45f, 1});
    Label(scene, name + " Label", &object, 0, 0, w, h, 64, {1, 1, 1, 1}).SetText(caption);
    return object.AddComponent<engine::Button>();
}

// A board cell: background on the root, the plate on "NumberCell", the numeral on top.
Tile& MakeTile(Scene& scene, std::string name, GameObject* parent, float x, float y, float size) {
    GameObject& root = Widget(scene, std::move(name), parent, x, y, size, size);
    root.AddComponent<engine::Image>().shape = engine::Image::Shape::RoundedPlate;
    root.AddComponent<engine::Animator>();
    GameObject& cell = Widget(scene, "NumberCell", &root, 6, 6, size - 12, size - 12);
    auto& plate = cell.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetEnabled(false);
    engine::Text& numeral =
        Label(scene, "Numeral", &cell, 0, 0, size - 12, size - 12, size * 0.42f, {0, 0, 0, 1});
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
    // The 36 cells in reading order; their names sort row by row ("Tile 2" before "Tile 10").
    for (int i = 0; i < GameBroadManager::maxRow * GameBroadManager::maxCol; ++i) {
        const int row = i / GameBroadManager::maxCol;
        const int col = i % GameBroadManager::maxCol;
        MakeTile(scene, "Tile " + std::to_string(i), &grid,
                 BoardLayout::kMargin + BoardLayout::kPitch * static_cast<float>(col),
                 BoardLayout::kMargin + BoardLayout::kPitch * static_cast<float>(row),
                 BoardLayout::kCell);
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
    auto& score = Label(scene, "Score", &header, 40, 60, 480, 160, 120, {1, 1, 1, 1});
    score.gameObject().AddComponent<engine::Animator>();
    ui.score = &score;
    ui.bestScore = &Label(scene, "Best Score", &header, 560, 60, 480, 160, 80, {1, 0.85f, 0.4f, 1});

    TextButton(scene, "Play Button", &canvas, 240, 1700, 600, 150, "Play").AddListener([&ui] {
        ui.StartGame();
    });
    TextButton(scene, "Restart Button", &canvas, 240, 1700, 600, 150, "Restart").AddListener([&ui] {
        ui.RestartGame();
    });
}

}  // namespace

void BuildGameScene(Scene& scene, const SceneOptions& options) {
    AddManagers(scene);
    GameObject& canvas = Widget(scene, "Canvas", nullptr, 0, 0, BoardLayout::kCanvasWidth,
                                BoardLayout::kCanvasHeight);
    canvas.AddComponent<engine::Image>().SetColor({0.12f, 0.12f, 0.12f, 1});
    AddBoard(scene, canvas);
    AddScreens(scene, canvas, options);
}

}  // namespace game
