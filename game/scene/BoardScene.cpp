#include "game/scene/SceneParts.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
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
#include "game/motion/BoardMotion.h"
#include "game/motion/TileMotion.h"
#include "game/scene/TilePalette.h"
#include "game/util/AutoGridLayout.h"

namespace game::scene_parts {

namespace {

// A board cell: background on the root, the plate on "NumberCell", the numeral on top.
Tile& MakeTile(Scene& scene, std::string name, GameObject* parent, float x, float y, float size) {
    GameObject& root = Widget(scene, std::move(name), parent, x, y, size, size);
    // The background takes the board's own colour in both themes, so a plain square draws the
    // same picture as a rounded one, without blending its corners.
    auto& background = root.AddComponent<engine::Image>();
    background.SetColor(kNightGrey);
    // The tile's triggers: a merged value pops, a new tile grows in.
    auto& animator = root.AddComponent<engine::Animator>();
    auto& motion = root.AddComponent<TileMotion>();
    animator.OnTrigger("Merge", [&motion] { motion.Pop(); });
    animator.OnTrigger("Appear", [&motion] { motion.Grow(); });
    // A well a little darker than the board marks an empty cell in either theme; the theme
    // gives it its colour (opaque: a see-through well costs a blend of every pixel it covers).
    GameObject& well = Widget(scene, "Well", &root, 6, 6, size - 12, size - 12);
    auto& wellImage = well.AddComponent<engine::Image>();
    wellImage.shape = engine::Image::Shape::RoundedPlate;
    wellImage.SetColor(kNightWell);
    GameObject& cell = Widget(scene, "NumberCell", &root, 6, 6, size - 12, size - 12);
    auto& plate = cell.AddComponent<engine::Image>();
    plate.shape = engine::Image::Shape::RoundedPlate;
    plate.SetEnabled(false);
    engine::Text& numeral =
        Label(scene, "Numeral", &cell, 0, 0, size - 12, size - 12, size * 0.5f, {0, 0, 0, 1});
    numeral.SetEnabled(false);
    return root.AddComponent<Tile>();
}

// Above the board (not on it: every child of the board takes a cell), the plates that carry
// sliding tiles and the points that rise from merges.
void AddBoardMotion(Scene& scene, GameObject& canvas) {
    GameObject& layer = Widget(scene, "Motion Layer", &canvas, 0, 0, BoardLayout::kCanvasWidth,
                               BoardLayout::kCanvasHeight);
    auto& motion = layer.AddComponent<BoardMotion>();
    motion.firstCellCentre = {BoardLayout::CellCenterX(0), BoardLayout::CellCenterY(0)};
    motion.cellPitch = BoardLayout::kPitch;
    // As many as a merge with settling columns on both sides keeps in the air at once.
    constexpr int kGhosts = 12;
    constexpr float kPlate = BoardLayout::kCell - 12;  // a tile's plate, inside its cell
    for (int i = 0; i < kGhosts; ++i) {
        GameObject& ghost =
            Widget(scene, "Ghost " + std::to_string(i), &layer, 0, 0, kPlate, kPlate);
        ghost.AddComponent<engine::Image>().shape = engine::Image::Shape::RoundedPlate;
        Label(scene, "Numeral", &ghost, 0, 0, kPlate, kPlate, BoardLayout::kCell * 0.5f,
              {0, 0, 0, 1});
        motion.ghostPlates.push_back(&ghost);
    }
    constexpr int kRisingLabels = 4;
    for (int i = 0; i < kRisingLabels; ++i) {
        engine::Text& points =
            Label(scene, "Points " + std::to_string(i), &layer, 0, 0, 240, 64, 52, {1, 1, 1, 1});
        auto& outline = points.gameObject().AddComponent<engine::Outline>();
        outline.effectColor = {0.1f, 0.1f, 0.1f, 0.9f};
        outline.effectDistance = 3;
        motion.risingLabels.push_back(&points);
    }
}

}  // namespace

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
        &MakeTile(scene, "Tile Preview", &canvas, (BoardLayout::kCanvasWidth - 170) / 2, 320, 170);

    AddBoardMotion(scene, canvas);

    scene.CreateObject("Swipe").AddComponent<SwipeControl>().distanceX = 1.1f;
    scene.CreateObject("Input").AddComponent<InputManager>();
}

}  // namespace game::scene_parts
