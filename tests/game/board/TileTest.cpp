// What a cell shows for each value: the plate colour and numeral of its style entry, a grey
// plate for the entry marker, nothing for an empty cell.

#include "game/board/Tile.h"
#include "game/board/TileStyleHolder.h"
#include "game/scene/TilePalette.h"
#include "tests/scenarios/GameFixture.h"

namespace scenarios {
namespace {

using game::Tile;

// Sets numbers on one cell of the real scene and reads back its image and text. No test here
// starts a game, so the board doesn't write to the cell in between. The look comes from the style
// table of the scene's TileStyleHolder, which one test cuts short.
class TileTest : public GameFixture {
  protected:
    Tile& tile() { return *scene().Find("Tile 7")->GetComponent<Tile>(); }
};

TEST_F(TileTest, ValuesDrawTheirStyleAndNumeral) {
    struct Case {
        int value;
        const char* numeral;
        int style;
    };
    // Powers of two take entries in order, 2 at 0 up to 2048 at 10, while 6 and 48 have entries of
    // their own at 12 and 15. Values without an entry, here 96 and 8192, share entry 9.
    const Case cases[] = {{2, "፪", 0},    {4, "፬", 1},        {8, "፰", 2},   {6, "፮", 12},
                          {48, "፵፰", 15}, {2048, "፳፻፵፰", 10}, {96, "፺፮", 9}, {8192, "፹፩፻፺፪", 9}};
    const auto palette = game::TilePalette();
    for (const Case& c : cases) {
        tile().SetNumber(c.value);
        EXPECT_EQ(tile().Number(), c.value);
        EXPECT_EQ(tile().TileText->text(), c.numeral) << c.value;
        EXPECT_EQ(tile().TileText->color(), palette[c.style].TextColor.ToColor()) << c.value;
        EXPECT_EQ(tile().TileImage->color(), palette[c.style].TileColor.ToColor()) << c.value;
        EXPECT_TRUE(tile().TileImage->enabled() && tile().TileText->enabled());
    }
}

TEST_F(TileTest, EmptyHidesAndMarkerIsGrey) {
    tile().SetNumber(8);
    // Zero only switches the image and text off; their content stays from the 8 set before.
    tile().SetNumber(0);
    EXPECT_FALSE(tile().TileImage->enabled());
    EXPECT_FALSE(tile().TileText->enabled());
    EXPECT_EQ(tile().TileText->text(), "፰") << "the old numeral stays, hidden";

    tile().SetNumber(-1);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(tile().TileText->text(), "");
    EXPECT_EQ(tile().TileText->color(), grey);
    EXPECT_EQ(tile().TileImage->color(), grey);
    EXPECT_TRUE(tile().TileImage->enabled());
}

TEST_F(TileTest, MissingStyleKeepsTheOldLookAndLogsOnce) {
    tile().SetNumber(4);
    // Entries 0 to 4 remain, so the 4 already drawn had its style, but 48 needs entry 15.
    game::TileStyleHolder::Instance->TileStyles.resize(5);
    tile().SetNumber(48);
    EXPECT_EQ(tile().TileText->text(), "፬");
    EXPECT_EQ(runner.log().Count("Erro:"), 1u);
    EXPECT_TRUE(tile().TileImage->enabled());
    tile().SetNumber(96);  // the fallback entry is missing too: still no reading past the table
    EXPECT_EQ(runner.log().Count("Erro:"), 2u);
}

TEST_F(TileTest, BackgroundFollowsTheStoredTheme) {
    auto* background = tile().GetComponent<engine::Image>();
    EXPECT_EQ(background->color(), (engine::Color{0.25f, 0.25f, 0.25f, 1}))
        << "night when nothing is stored";
    tile().CheckGameModeTile(1);
    EXPECT_EQ(background->color(), (engine::Color{1, 1, 1, 1}));
    // The background is already white from theme 1, and theme 2 leaves it so.
    tile().CheckGameModeTile(2);
    EXPECT_EQ(background->color(), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace scenarios
