#include "game/board/GameBroadManager.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/audio/SoundManager.h"
#include "game/board/AlphanumComparatorFast.h"
#include "game/board/TileStyleHolder.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScoreManager.h"

namespace game {

engine::Ref<GameBroadManager> GameBroadManager::Instance;

namespace {
constexpr int kLastRow = GameBroadManager::maxRow - 1;
constexpr int kLastCol = GameBroadManager::maxCol - 1;
constexpr int kCellCount = GameBroadManager::maxRow * GameBroadManager::maxCol;
// A settle copies one row per wait; this short wait is one frame in practice.
constexpr double kSettleStep = 0.001;

// Counts a settle as running for as long as it lives, however it ends.
class SettleCount {
  public:
    explicit SettleCount(int& count) : count_(count) { ++count_; }
    ~SettleCount() { --count_; }
    SettleCount(const SettleCount&) = delete;
    SettleCount& operator=(const SettleCount&) = delete;

  private:
    int& count_;
};

// Two cells that may merge. Entry markers never do: a settle can copy the marker down a row,
// and two stacked markers merging would put a tile of -2 ("Minus ፪") on the board.
bool Merges(std::int32_t a, std::int32_t b) {
    return a == b && a != Tile::kEntryMarker;
}
}  // namespace

void GameBroadManager::Awake() {
    if (Instance && Instance.get() != this) {
        scene().DestroyImmediate(gameObject());  // the older board wins
        return;
    }
    Instance = this;
}

void GameBroadManager::OnEnable() {
    curFallingTime = maxFallingTime;
}

// The board's needs from the scene. A scene that breaks them gets one clear error and no game,
// rather than a board that reads past its cells.
bool GameBroadManager::CheckScene() {
    std::string problem;
    const TileStyleHolder* holder = TileStyleHolder::Instance.get();
    if (AllTiles_.size() < static_cast<std::size_t>(kCellCount)) {
        problem =
            "the scene has " + std::to_string(AllTiles_.size()) + " active tiles, 36 are needed";
    } else if (tileRandom == nullptr) {
        problem = "the scene has no preview cell";
    } else if (holder == nullptr || holder->TileStyles.size() < 3) {
        problem = "the tile style table needs at least 3 entries";
    } else if (ScoreToDifficult <= 0) {
        problem = "the score per difficulty step must be above 0";
    } else if (!ScoreManager::Instance) {
        problem = "the scene has no score keeper";
    }
    if (problem.empty()) {
        return true;
    }
    engine().log().Error("The board cannot start a game: " + problem);
    return false;
}

void GameBroadManager::NewGame() {
    if (gameState == GameState::Playing) {
        // A second start while a game runs would clear the board under the player's tile
        // and set a second falling routine going beside the first.
        engine().log().Info("A game is already being played; the board ignores the new start");
        return;
    }
    AllTiles_ = scene().FindObjectsOfType<Tile>();
    if (!CheckScene()) {
        return;
    }
    isCol = 2;
    gameState = GameState::Playing;
    isRow = 0;
    curFallingTime = maxFallingTime;

    const AlphanumComparatorFast comparer;
    std::stable_sort(AllTiles_.begin(), AllTiles_.end(),
                     [&](const Tile* a, const Tile* b) { return comparer(a->name(), b->name()); });
    EmplyTiles.clear();
    for (int i = 0; i < maxRow; ++i) {
        EmplyTiles.push_back(AllTiles_[static_cast<std::size_t>(i)]);
        for (int j = 0; j < maxCol; ++j) {
            Tile* c = AllTiles_[static_cast<std::size_t>(maxCol * i + j)];
            c->SetNumber(Tile::kEmpty);
            c->indRow = i;
            c->indCol = j;
            AllTiles[i][j] = c;
        }
    }
    gridBuilt_ = true;
    tileRandom->SetNumber(2);
    Init();
}

void GameBroadManager::Init() {
    isRow = 0;
    if (gameState != GameState::Playing) {
        return;
    }
    // Equal tiles stacked anywhere but the rightmost column merge before the next tile comes.
    for (int i = 0; i < kLastRow; ++i) {
        for (int j = 0; j < kLastCol; ++j) {
            if (Cell(i, j) != Tile::kEmpty) {
                std::int32_t r = i;
                std::int32_t c = j;
                MergeD(r, c);
            }
        }
    }
    // The last tile came to rest in the top row: it merges there, or the game is over.
    const std::int32_t top = Cell(0, isCol);
    if (top != Tile::kEmpty && top != Tile::kEntryMarker) {
        if (!MergeLDR(isRow, isCol)) {
            gameState = GameState::GameOver;
            canControl = false;
            GameManager* gm = GameManager::Instance.get();
            if (gm != nullptr && gm->gameState() == GameState::Playing) {
                curFallingTime = maxFallingTime;
                gm->GameOver();
            } else {
                Init();
            }
        }
    } else {
        Spawn();
    }
    StartCoroutine(OnFramper());
}

void GameBroadManager::UpdateFallingTime() {
    const std::int32_t q = ScoreManager::Instance->Score / ScoreToDifficult;
    curFallingTime = maxFallingTime - decreasingValue * static_cast<float>(q);
    if (curFallingTime > maxFallingTime) {
        curFallingTime = maxFallingTime;
    }
    if (curFallingTime < minFallingTime) {
        curFallingTime = minFallingTime;
    }
}

void GameBroadManager::Spawn() {
    UpdateFallingTime();
    canControl = true;
    numberData = tileRandom->Number();
    isCol = isColRandom;
    EmplyTiles[static_cast<std::size_t>(isColRandom)]->SetNumber(Tile::kEmpty);
    SetCell(isRow, isCol, numberData);
    const int b = engine().random().Range(0, 3);
    tileRandom->SetNumber(
        TileStyleHolder::Instance->TileStyles[static_cast<std::size_t>(b)].Number);
    // Tiles enter only in columns 1 to 3, and never twice in a row in the same one.
    int next = isColRandom;
    while (next == isColRandom) {
        next = engine().random().Range(1, 4);
    }
    isColRandom = next;
    EmplyTiles[static_cast<std::size_t>(isColRandom)]->SetNumber(Tile::kEntryMarker);
    ++spawnCount_;
}

engine::Routine GameBroadManager::OnFramper() {
    if (gameState != GameState::Playing) {
        co_return;
    }
    co_await engine::WaitForSeconds{curFallingTime};
    if (!canControl) {
        MergeLDR(isRow, isCol);  // the merge chain goes on
    }
    PlayStepSound();
    if (isRow + 1 > kLastRow) {
        if (MergeLDR(isRow, isCol)) {
            canControl = false;
            StartCoroutine(OnFramper());
        } else {
            co_await StartCoroutine(WaitForSettles());
            Init();
        }
        co_return;
    }
    Tile* below = AllTiles[isRow + 1][isCol];
    if (below->Number() == Tile::kEntryMarker) {
        below->SetNumber(Tile::kEmpty);  // a stray marker below the tile counts as empty
    }
    if (below->Number() == Tile::kEmpty) {
        SetCell(isRow, isCol, Tile::kEmpty);
        ++isRow;
        SetCell(isRow, isCol, numberData);
        StartCoroutine(OnFramper());
    } else if (MergeLDR(isRow, isCol)) {
        canControl = false;
        StartCoroutine(OnFramper());
    } else {
        co_await StartCoroutine(WaitForSettles());
        Init();
    }
    EmplyTiles[static_cast<std::size_t>(isColRandom)]->SetNumber(Tile::kEntryMarker);
}

void GameBroadManager::Move(MoveDirection md) {
    if (!canControl || !ismoving || !gridBuilt_) {
        return;
    }
    int step = 0;
    if (md == MoveDirection::Left) {
        step = -1;
    } else if (md == MoveDirection::Right) {
        step = 1;
    } else {
        return;  // no moves up or down
    }
    SetCell(isRow, isCol, Tile::kEmpty);
    isCol = std::clamp(isCol + step, 0, kLastCol);
    const std::int32_t target = Cell(isRow, isCol);
    if (target != Tile::kEmpty && target != Tile::kEntryMarker) {
        isCol -= step;  // a tile is in the way
    }
    SetCell(isRow, isCol, numberData);
}

bool GameBroadManager::MergeLDR(std::int32_t& ir, std::int32_t& ic) {
    EmplyTiles[static_cast<std::size_t>(isColRandom)]->SetNumber(Tile::kEmpty);
    const std::int32_t v = numberData;
    const bool l = ic - 1 >= 0 && Cell(ir, ic - 1) == v;
    const bool r = ic + 1 <= kLastCol && Cell(ir, ic + 1) == v;
    const bool d = ir + 1 <= kLastRow && Cell(ir + 1, ic) == v;
    if (d && l && r) {
        MergeAround(ir, ic, 4 * v, true, true, true);
        return true;
    }
    if (l && r) {
        MergeAround(ir, ic, 3 * v, true, true, false);
        return true;
    }
    if (d && l) {
        MergeAround(ir, ic, 3 * v, true, false, true);
        return true;
    }
    if (d && r) {
        MergeAround(ir, ic, 3 * v, false, true, true);
        return true;
    }
    if (l) {
        return MergeL(ir, ic, 1);
    }
    if (r) {
        return MergeR(ir, ic, 1);
    }
    if (d) {
        return MergeD(ir, ic);
    }
    return false;
}

// A three- or four-way merge of the falling tile: it keeps its place and the sum, the matching
// neighbours empty, and the side columns settle (the tile itself drops into the cell below).
void GameBroadManager::MergeAround(std::int32_t ir, std::int32_t ic, std::int32_t value, bool l,
                                   bool r, bool d) {
    numberData = value;
    SetCell(ir, ic, numberData);
    if (l) {
        SetCell(ir, ic - 1, Tile::kEmpty);
    }
    if (r) {
        SetCell(ir, ic + 1, Tile::kEmpty);
    }
    if (d) {
        SetCell(ir + 1, ic, Tile::kEmpty);
    }
    if (l) {
        SortHeight(ir, ic - 1);
    }
    if (r) {
        SortHeight(ir, ic + 1);
    }
    ScoreManager::Instance->AddScore(numberData);
    PlayMergeSound();
}

bool GameBroadManager::MergeL(std::int32_t& ir, std::int32_t& ic, std::int32_t /*mode*/) {
    if (ic - 1 < 0) {
        return false;
    }
    if (Cell(ir, ic - 1) == numberData) {
        numberData = Cell(ir, ic - 1) * 2;
        SetCell(ir, ic - 1, Tile::kEmpty);
        SetCell(ir, ic, numberData);
        SortHeight(ir, ic - 1);
        ScoreManager::Instance->AddScore(numberData);
        PlayMergeSound();
    }
    return true;
}

bool GameBroadManager::MergeR(std::int32_t& ir, std::int32_t& ic, std::int32_t /*mode*/) {
    if (ic + 1 > kLastCol) {
        return false;
    }
    if (Cell(ir, ic + 1) == numberData) {
        numberData = Cell(ir, ic + 1) * 2;
        SetCell(ir, ic + 1, Tile::kEmpty);
        SetCell(ir, ic, numberData);
        SortHeight(ir, ic + 1);
        ScoreManager::Instance->AddScore(numberData);
        PlayMergeSound();
    }
    return true;
}

bool GameBroadManager::MergeD(std::int32_t& ir, std::int32_t& ic) {
    if (ir + 1 > kLastRow) {
        return false;
    }
    if (!Merges(Cell(ir, ic), Cell(ir + 1, ic))) {
        return false;
    }
    numberData = Cell(ir, ic) * 2;
    SetCell(ir, ic, Tile::kEmpty);
    ++ir;
    SetCell(ir, ic, numberData);
    ScoreManager::Instance->AddScore(numberData);
    PlayMergeSound();
    return true;
}

void GameBroadManager::SortHeight(std::int32_t ir, std::int32_t ic) {
    StartCoroutine(Settle(ir, ic));
}

// Slides the column above an emptied cell down one row per frame, then tries a settled merge.
engine::Routine GameBroadManager::Settle(std::int32_t ir, std::int32_t ic) {
    if (ir == 0 || Cell(ir - 1, ic) == Tile::kEmpty) {
        co_return;
    }
    const SettleCount counting(settlesRunning_);
    for (std::int32_t i = ir;; --i) {
        if (i <= 0) {
            SetCell(0, ic, Tile::kEmpty);
            DropD(ir, ic);
            co_return;
        }
        SetCell(i, ic, Cell(i - 1, ic));
        co_await engine::WaitForSeconds{kSettleStep};
    }
}

// A chain has ended. While a column is still settling, a tile stands in two cells at once for a
// frame; the spawn's sweep would merge it with its own copy, and a new tile in that column would
// be carried down by the settle and left over empty cells. So the spawn waits, frame by frame,
// until every column has settled.
engine::Routine GameBroadManager::WaitForSettles() {
    while (settlesRunning_ > 0) {
        co_await engine::NextFrame{};
    }
}

void GameBroadManager::CheckDLR(std::int32_t ir, std::int32_t ic, bool& d, bool& l, bool& r) const {
    const std::int32_t v = Cell(ir, ic);
    if (ic + 1 <= kLastCol) {
        r = Merges(Cell(ir, ic + 1), v);
    }
    if (ic - 1 >= 0 && ic - 1 <= kLastCol) {
        l = Merges(Cell(ir, ic - 1), v);
    }
    if (ir + 1 <= kLastRow) {
        d = Merges(Cell(ir + 1, ic), v);
    }
}

void GameBroadManager::DropDLR(std::int32_t ir, std::int32_t ic) {
    bool d = false;
    bool l = false;
    bool r = false;
    CheckDLR(ir, ic, d, l, r);
    const std::int32_t w = Cell(ir, ic);
    if (!(l || r || d)) {
        return;
    }
    const int matches = (d ? 1 : 0) + (l ? 1 : 0) + (r ? 1 : 0);
    if (matches == 1) {
        if (r) {
            DropR(ir, ic);
        } else if (l) {
            DropL(ir, ic);
        } else {
            DropD(ir, ic);
        }
        return;
    }
    SetCell(ir, ic, w * (matches + 1));
    ScoreManager::Instance->AddScore(Cell(ir, ic));
    // Emptied right, left, below; settled in the same order.
    if (r) {
        SetCell(ir, ic + 1, Tile::kEmpty);
    }
    if (l) {
        SetCell(ir, ic - 1, Tile::kEmpty);
    }
    if (d) {
        SetCell(ir + 1, ic, Tile::kEmpty);
    }
    if (r) {
        SortHeight(ir, ic + 1);
    }
    if (l) {
        SortHeight(ir, ic - 1);
    }
    if (d) {
        SortHeight(ir + 1, ic);
    }
}

void GameBroadManager::DropD(std::int32_t ir, std::int32_t ic) {
    if (ir + 1 > kLastRow) {
        return;
    }
    if (!Merges(Cell(ir, ic), Cell(ir + 1, ic))) {
        return;
    }
    SetCell(ir, ic, Cell(ir, ic) * 2);
    ScoreManager::Instance->AddScore(Cell(ir, ic));
    SetCell(ir + 1, ic, Tile::kEmpty);
    SortHeight(ir + 1, ic);
    DropDLR(ir + 1, ic);
}

void GameBroadManager::DropL(std::int32_t ir, std::int32_t ic) {
    if (ic - 1 < 0 || ic - 1 > kLastCol) {
        return;
    }
    if (!Merges(Cell(ir, ic), Cell(ir, ic - 1))) {
        return;
    }
    SetCell(ir, ic, Cell(ir, ic) * 2);
    ScoreManager::Instance->AddScore(Cell(ir, ic));
    SetCell(ir, ic - 1, Tile::kEmpty);
    SortHeight(ir, ic - 1);
}

void GameBroadManager::DropR(std::int32_t ir, std::int32_t ic) {
    if (ic + 1 > kLastCol) {
        return;
    }
    if (!Merges(Cell(ir, ic), Cell(ir, ic + 1))) {
        return;
    }
    SetCell(ir, ic, Cell(ir, ic) * 2);
    ScoreManager::Instance->AddScore(Cell(ir, ic));
    SetCell(ir, ic + 1, Tile::kEmpty);
    SortHeight(ir, ic + 1);
}

void GameBroadManager::PlayMergeSound() {
    SoundManager* sm = SoundManager::Instance.get();
    if (sm != nullptr && !sm->IsSoundOff()) {
        sm->PlaySound(sm->audioClipScore, false, true, 1.0f);
    }
}

void GameBroadManager::PlayStepSound() {
    SoundManager* sm = SoundManager::Instance.get();
    if (sm != nullptr && !sm->IsSoundOff()) {
        sm->PlaySound(sm->audioClipCol, false, true, 1.0f);
    }
}

}  // namespace game
