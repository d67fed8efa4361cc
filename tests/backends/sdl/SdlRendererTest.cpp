// The drawn board: plate colours, the grey entry marker, the theme's cell background, and
// repainting only what changed.

#include "game/scene/GameScene.h"
#include "game/scene/TilePalette.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "tests/backends/sdl/DrawFixture.h"

namespace sdltest {
namespace {

using game::BoardLayout;

// A point on the plate of a cell, clear of its numeral.
float PlateX(int col) {
    return BoardLayout::CellCenterX(col) - BoardLayout::kCell * 0.36f;
}
float CellY(int row) {
    return BoardLayout::CellCenterY(row);
}

class SdlRendererTest : public DrawFixture {};

TEST_F(SdlRendererTest, PlatesMarkerAndBackgroundsAreDrawn) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    StartGame();
    ASSERT_GT(drawer->Draw(scene(), true), 0);

    const engine::Color32 two = game::TilePalette()[0].TileColor;
    EXPECT_TRUE(Near(At(PlateX(2), CellY(0)), two.r, two.g, two.b)) << "the first 2 on its plate";

    // An empty cell: the night cell's dark grey (64) under its faint well (16% black).
    const int well = 54;
    EXPECT_TRUE(Near(At(BoardLayout::CellCenterX(3), CellY(4)), well, well, well));

    // The marker: half-transparent grey over the empty cell.
    const int marker = board().isColRandom;
    const Pixel m = At(PlateX(marker), CellY(0));
    const int grey = (128 + well) / 2;
    EXPECT_TRUE(Near(m, grey, grey, grey, 4)) << m.r << "," << m.g << "," << m.b;
}

TEST_F(SdlRendererTest, DayThemeRepaintsTheBackgrounds) {
    ASSERT_TRUE(drawer);
    StartGame();
    drawer->Draw(scene(), true);
    EXPECT_TRUE(Near(At(540, 1850), 64, 64, 64)) << "night: dark grey below the board";
    scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(true);  // the toggle's panel
    scene().FindObjectOfType<game::ToggleDayNight>()->ToggleDayNightValueChange(true);
    scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(false);
    EXPECT_GT(drawer->Draw(scene(), false), 0);
    EXPECT_TRUE(Near(At(540, 1850), 255, 255, 255)) << "day: white";
    const int well = 214;  // white under the 16% black well
    EXPECT_TRUE(Near(At(BoardLayout::CellCenterX(3), CellY(4)), well, well, well));
}

TEST_F(SdlRendererTest, RepaintsOnlyWhatChanged) {
    ASSERT_TRUE(drawer);
    StartGame();
    drawer->Draw(scene(), true);
    EXPECT_EQ(drawer->Draw(scene(), false), 0) << "nothing changed, nothing painted";

    board().AllTiles[5][0]->SetNumber(48);
    EXPECT_EQ(drawer->Draw(scene(), false), 1);
    const engine::Color32 c = game::TilePalette()[15].TileColor;
    EXPECT_TRUE(Near(At(PlateX(0), CellY(5)), c.r, c.g, c.b)) << "the 48 plate";
}

// A window wider or taller than 9:16 shows bars beside or above the canvas, in the canvas's
// own colour, also after the theme changes.
struct WindowShape {
    const char* name;
    int w;
    int h;
    int barX;  // a pixel in a bar
    int barY;
};

class LetterboxTest : public DrawFixture, public ::testing::WithParamInterface<WindowShape> {
  protected:
    LetterboxTest() : DrawFixture(GetParam().w, GetParam().h) {}
};

TEST_P(LetterboxTest, BarsTakeTheCanvasColour) {
    ASSERT_TRUE(drawer);
    drawer->Draw(scene(), true);
    const Pixel bar = AtPixel(GetParam().barX, GetParam().barY);
    EXPECT_TRUE(Near(bar, 64, 64, 64)) << "night grey, not black: " << bar.r;
    scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(true);
    scene().FindObjectOfType<game::ToggleDayNight>()->ToggleDayNightValueChange(true);
    scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(false);
    drawer->Draw(scene(), false);
    EXPECT_TRUE(Near(AtPixel(GetParam().barX, GetParam().barY), 255, 255, 255)) << "day white";
}

// A widget that reaches past the canvas (a plate sliding over its edge) paints nothing in the
// bars, where nothing would ever paint over it again.
TEST_P(LetterboxTest, AWidgetPastTheCanvasLeavesTheBarsAlone) {
    ASSERT_TRUE(drawer);
    drawer->Draw(scene(), true);
    engine::GameObject& ghost = *scene().Find("Motion Layer")->FindChild("Ghost 0");
    auto& rect = *ghost.GetComponent<engine::RectTransform>();
    ghost.GetComponent<engine::Image>()->SetColor({1, 0, 0, 1});
    const engine::Vec2 bar = drawer->OutputToCanvas(
        {static_cast<float>(GetParam().barX), static_cast<float>(GetParam().barY)});
    rect.SetOffset(bar - rect.sizeDelta * 0.5f);  // its middle over the bar's pixel
    ghost.SetActive(true);
    drawer->Draw(scene(), false);
    EXPECT_TRUE(Near(AtPixel(GetParam().barX, GetParam().barY), 64, 64, 64)) << "while it shows";
    ghost.SetActive(false);
    drawer->Draw(scene(), false);
    EXPECT_TRUE(Near(AtPixel(GetParam().barX, GetParam().barY), 64, 64, 64)) << "once it went";
    for (const SDL_Rect& r : drawer->lastRegions()) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(WindowShape{"Wide", 900, 960, 20, 480},
                                           WindowShape{"Tall", 540, 1200, 270, 30}),
                         [](const ::testing::TestParamInfo<WindowShape>& shape) {
                             return std::string(shape.param.name);
                         });

}  // namespace
}  // namespace sdltest
