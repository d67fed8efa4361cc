// The tiles as drawn, in both themes: every numeral reads on its plate, every plate stands out
// from an empty cell, and each value's plate is much lighter or darker than its neighbours in
// the series it grows in. All measured on the pixels the drawer put on screen.

#include <string>
#include <vector>

#include "game/screens/DayNight.h"
#include "game/screens/FirstGameHint.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "tests/backends/sdl/ColorMath.h"

namespace sdltest {
namespace {

using game::BoardLayout;

// Every value with a style of its own, and one drawn in borrowed colours.
constexpr int kValues[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 6, 12, 24, 48, 96};
constexpr int kCount = static_cast<int>(std::size(kValues));

struct Drawn {
    Pixel plate;
    Pixel ink;  // the numeral's own colour: the pixel of its cell that stands out most
};

class TileColoursTest : public DrawFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Rows 2 to 5 hold the values, row 1 stays empty: out of the falling tile's way.
    static int RowOf(int i) { return 2 + i / 6; }
    static int ColOf(int i) { return i % 6; }

    void DrawTiles(int theme) {
        runner.engine().prefs().SetInt(game::FirstGameHint::kShownKey, 1);  // nothing over it
        StartGame();
        runner.Step(10);
        auto* ui = scene().FindObjectOfType<game::UIManager>();
        ui->settingsUI->SetActive(true);  // the theme toggle's panel
        scene().FindObjectOfType<game::ToggleDayNight>()->ToggleDayNightValueChange(
            theme == game::DayNight::kDay);
        ui->settingsUI->SetActive(false);
        for (int r = 1; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                board().AllTiles[r][c]->SetNumber(0);
            }
        }
        for (int i = 0; i < kCount; ++i) {
            board().AllTiles[RowOf(i)][ColOf(i)]->SetNumber(kValues[i]);
        }
        ASSERT_GT(drawer->Draw(scene(), true), 0);
    }

    Drawn TileAt(int row, int col) const {
        const float cx = BoardLayout::CellCenterX(col);
        const float cy = BoardLayout::CellCenterY(row);
        // Above the numeral, below the plate's top edge.
        Drawn d{At(cx, cy - BoardLayout::kCell * 0.4f), {}};
        double best = 0;
        const float half = BoardLayout::kCell * 0.3f;
        ForEachPixel(cx - half, cy - half, 2 * half, 2 * half, [&](Pixel p) {
            const double c = Contrast(p, d.plate);
            if (c > best) {
                best = c;
                d.ink = p;
            }
        });
        return d;
    }
    Pixel EmptyCell() const { return At(BoardLayout::CellCenterX(3), BoardLayout::CellCenterY(1)); }
};

TEST_P(TileColoursTest, EveryNumeralReadsOnItsPlate) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    DrawTiles(GetParam());
    for (int i = 0; i < kCount; ++i) {
        const Drawn d = TileAt(RowOf(i), ColOf(i));
        EXPECT_GE(Contrast(d.ink, d.plate), 4.5)
            << "the numeral of " << kValues[i] << ": " << d.ink.r << "," << d.ink.g << ","
            << d.ink.b << " on " << d.plate.r << "," << d.plate.g << "," << d.plate.b;
    }
}

TEST_P(TileColoursTest, EveryPlateStandsOutFromAnEmptyCell) {
    ASSERT_TRUE(drawer);
    DrawTiles(GetParam());
    const Pixel empty = EmptyCell();
    for (int i = 0; i < kCount; ++i) {
        const Pixel plate = TileAt(RowOf(i), ColOf(i)).plate;
        EXPECT_GE(ColourDifference(plate, empty), 25)
            << "the plate of " << kValues[i] << ": " << plate.r << "," << plate.g << "," << plate.b
            << " beside an empty cell " << empty.r << "," << empty.g << "," << empty.b;
    }
}

// A value sits beside the ones it grows from and into: 2 beside 4, 8 beside 16, and so on,
// so each step of a series changes the plate's lightness, not only its hue.
TEST_P(TileColoursTest, EachStepOfASeriesChangesTheLightness) {
    ASSERT_TRUE(drawer);
    DrawTiles(GetParam());
    const std::vector<std::vector<int>> series = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                                  {12, 13, 14, 15}};
    for (const auto& indices : series) {
        for (std::size_t k = 1; k < indices.size(); ++k) {
            const int a = indices[k - 1];
            const int b = indices[k];
            const double step = std::abs(Lightness(TileAt(RowOf(a), ColOf(a)).plate) -
                                         Lightness(TileAt(RowOf(b), ColOf(b)).plate));
            EXPECT_GE(step, 15) << kValues[a] << " to " << kValues[b];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, TileColoursTest,
                         ::testing::Values(game::DayNight::kNight, game::DayNight::kDay),
                         [](const auto& p) {
                             return std::string(p.param == game::DayNight::kDay ? "Day" : "Night");
                         });

}  // namespace
}  // namespace sdltest
