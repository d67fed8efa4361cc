// The picture is always the board: in every frame in which nothing of the board moves, every
// cell, the preview and the motion layer above them show exactly what the cells hold. First
// the check itself on a few hand-made pictures, then whole autoplayed games with motion on and
// with motion off. GEEZ_PICTURE_SCAN_GAMES asks for a longer scan by hand.

#include <iostream>

#include "game/motion/BoardMotion.h"
#include "game/motion/TileMotion.h"
#include "tests/scenarios/AutoplayScan.h"
#include "tests/scenarios/BoardPicture.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using ::testing::HasSubstr;

class BoardPictureTest : public GameFixture {
  protected:
    game::BoardMotion& motion() {
        return *scene().Find("Motion Layer")->GetComponent<game::BoardMotion>();
    }
    engine::RectTransform& Plate(int row, int col) {
        return *board().AllTiles[row][col]->GetComponent<game::TileMotion>()->plate();
    }
    BoardPicture picture;
    // Runs frames until nothing on the board moves.
    void StepUntilStill() {
        for (int i = 0; i < 30 && !motion().IsStill(); ++i) {
            runner.Step();
        }
        ASSERT_TRUE(motion().IsStill());
    }
};

// The check sees each way a picture can leave its cells: a plate left hidden, a plate left
// small, a ghost left in the air, a numeral that is not the cell's.
TEST_F(BoardPictureTest, TheCheckFindsAPictureThatIsNotTheBoard) {
    StartGame();
    StepUntilStill();
    ASSERT_EQ(picture.Differs(scene(), board()), "");
    const int row = board().isRow;
    const int col = board().isCol;

    Plate(row, col).SetAlpha(0);
    EXPECT_THAT(picture.Differs(scene(), board()), HasSubstr("opacity 0"));
    Plate(row, col).SetAlpha(1);

    Plate(row, col).SetLocalScale({0.3f, 0.3f});
    EXPECT_THAT(picture.Differs(scene(), board()), HasSubstr("scale 0.3"));
    Plate(row, col).SetLocalScale({1, 1});

    engine::GameObject* ghost = scene().Find("Motion Layer")->FindChild("Ghost 0");
    ASSERT_NE(ghost, nullptr);
    ghost->SetActive(true);
    EXPECT_THAT(picture.Differs(scene(), board()), HasSubstr("Ghost 0 still shows"));
    ghost->SetActive(false);

    board().AllTiles[row][col]->TileText->SetText("፬");
    EXPECT_THAT(picture.Differs(scene(), board()), HasSubstr("the numeral"));
    board().AllTiles[row][col]->SetNumber(board().numberData);
    EXPECT_EQ(picture.Differs(scene(), board()), "");
}

// The merge of the issue: a 2 on a 2 in the leftmost column shows a 4 on its own once still.
TEST_F(BoardPictureTest, AMergeInTheLeftmostColumnShowsTheMergedTile) {
    StartGame();
    LayOut({{5, 0, 2}});
    PlaceFalling(4, 0, 2);
    const int before = score().Score;
    for (int i = 0; i < 2 * kFallFrames && score().Score == before; ++i) {
        runner.Step();
    }
    ASSERT_EQ(board().Cell(5, 0), 4);
    ASSERT_EQ(board().Cell(4, 0), 0);
    StepUntilStill();
    EXPECT_EQ(picture.Differs(scene(), board()), "");
}

struct ScanCase {
    const char* name;
    bool reducedMotion;
};

class BoardPictureScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(BoardPictureScanTest, EveryStillFrameOfAutoplayedGamesShowsTheCells) {
    AutoplayScan scan;
    scan.reducedMotion = GetParam().reducedMotion;
    scan.gamesPerSeed = testsoak::Games("GEEZ_PICTURE_SCAN_GAMES", 2, 1);
#ifndef NDEBUG
    scan.seeds = {1, 2, 3};  // the sanitizer build plays about 20 times slower
#endif
    std::uint64_t still = 0;
    BoardPicture picture;
    scan.Run([&still, &picture](headless::HeadlessRunner& runner, std::uint64_t seed, int game) {
        engine::Scene& scene = *runner.engine().activeScene();
        auto* board = game::GameBroadManager::Instance.get();
        const engine::GameObject* layer = scene.Find("Motion Layer");
        if (board == nullptr || !board->HasGrid() || layer == nullptr ||
            !layer->GetComponent<game::BoardMotion>()->IsStill()) {
            return true;
        }
        ++still;
        const std::string wrong = picture.Differs(scene, *board);
        if (!wrong.empty()) {
            ADD_FAILURE() << "seed " << seed << " game " << game << " frame " << runner.frames()
                          << ": " << wrong;
            return false;
        }
        return true;
    });
    std::cout << GetParam().name << ": " << still << " still frames checked of " << scan.frames
              << " frames of play in " << scan.games << " games\n";
    EXPECT_EQ(scan.games, scan.gamesPerSeed * static_cast<int>(scan.seeds.size()));
    EXPECT_GT(still, scan.frames / 2) << "most frames of play are still";
}

INSTANTIATE_TEST_SUITE_P(BothMotionSettings, BoardPictureScanTest,
                         ::testing::Values(ScanCase{"MotionOn", false},
                                           ScanCase{"MotionOff", true}),
                         [](const ::testing::TestParamInfo<ScanCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
}  // namespace scenarios
