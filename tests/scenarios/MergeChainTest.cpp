// The two worked examples of the merge rules, played through the real scene frame by frame.

#include "engine/NullAudioDevice.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using ::testing::ElementsAre;

class MergeChainTest : public GameFixture {
  protected:
    int MergeSounds() {
        int n = 0;
        for (const auto& shot : runner.audio().Find("Effects")->oneShots()) {
            n += shot.clip == "merge" ? 1 : 0;
        }
        return n;
    }
};

// A falling 2 lands between two 2s on a 2: four-way merge, a fall, then a merge to the right.
TEST_F(MergeChainTest, FallingTileChainAddsTwentyFour) {
    StartGame();
    LayOut({{4, 1, 2}, {4, 3, 2}, {5, 1, 4}, {5, 2, 2}, {5, 3, 8}});
    PlaceFalling(4, 2, 2);
    const auto spawns = board().spawnCount();

    runner.Step(kFallFrames);  // four-way merge in place
    EXPECT_EQ(board().numberData, 8);
    EXPECT_THAT(Row(4), ElementsAre(0, 0, 8, 0, 0, 0));
    EXPECT_THAT(Row(5), ElementsAre(0, 4, 0, 8, 0, 0));
    EXPECT_EQ(score().Score, 8);
    EXPECT_FALSE(board().canControl);
    EXPECT_EQ(MergeSounds(), 1);

    runner.Step(kFallFrames);  // nothing to merge: the 8 falls into the emptied cell
    EXPECT_EQ(board().isRow, 5);
    EXPECT_THAT(Row(5), ElementsAre(0, 4, 8, 8, 0, 0));

    runner.Step(kFallFrames);  // merges right, then comes to rest and the next tile spawns
    EXPECT_THAT(Row(5), ElementsAre(0, 4, 16, 0, 0, 0));
    EXPECT_EQ(score().Score, 24);
    EXPECT_EQ(MergeSounds(), 2);
    EXPECT_EQ(board().spawnCount(), spawns + 1);
    EXPECT_TRUE(board().canControl);
}

// A merge to the left empties a cell; the column above settles one row per frame and the
// settled tile merges with the one below it, silently.
TEST_F(MergeChainTest, SettleEndsInSettledMerge) {
    StartGame();
    const int marker = board().isColRandom;
    ASSERT_TRUE(marker == 1 || marker == 3);
    LayOut({{3, 2, 8}, {4, 2, 2}, {5, 2, 8}, {5, 3, 64}, {5, 1, 2}});
    PlaceFalling(4, 3, 2);
    const auto spawns = board().spawnCount();

    runner.Step(kFallFrames);
    EXPECT_EQ(board().numberData, 4);
    EXPECT_EQ(board().Cell(4, 3), 4);
    EXPECT_EQ(board().Cell(4, 2), 8) << "the first copy of the settle happens at once";
    EXPECT_EQ(score().Score, 4);
    EXPECT_EQ(MergeSounds(), 1);

    runner.Step(4);  // three more copies, then row 0 is cleared and the settled merge runs
    EXPECT_EQ(score().Score, 20);
    EXPECT_THAT(Row(5), ElementsAre(0, 2, 16, 64, 0, 0));
    EXPECT_EQ(MergeSounds(), 1) << "settled merges play no sound";

    runner.Step(kFallFrames - 4);  // the falling 4 finds nothing and the next tile spawns
    EXPECT_EQ(board().spawnCount(), spawns + 1);
    EXPECT_EQ(board().Cell(4, 3), 4);
    EXPECT_EQ(board().Cell(4, 2), 0);
    EXPECT_EQ(score().Score, 20);
}

}  // namespace
}  // namespace scenarios
