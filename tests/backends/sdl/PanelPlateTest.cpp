// A panel is a solid plate: nothing of the screen behind it shows through, in either theme. The
// pause panel is drawn over a board full of bright tiles and their numerals; the strip of its
// plate left of its controls, in front of the board's first column, must be one flat colour.

#include <algorithm>
#include <string>

#include "game/screens/DayNight.h"
#include "game/screens/FirstGameHint.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "tests/backends/sdl/DrawFixture.h"

namespace sdltest {
namespace {

class PanelPlateTest : public DrawFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PanelPlateTest, NoTileOrNumeralShowsThroughAPanel) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    runner.engine().prefs().SetInt(game::FirstGameHint::kShownKey, 1);
    StartGame();
    runner.Step(10);
    auto* ui = scene().FindObjectOfType<game::UIManager>();
    ui->settingsUI->SetActive(true);  // the theme toggle's panel
    scene().FindObjectOfType<game::ToggleDayNight>()->ToggleDayNightValueChange(
        GetParam() == game::DayNight::kDay);
    ui->settingsUI->SetActive(false);
    for (int r = 1; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            board().AllTiles[r][c]->SetNumber(r % 2 == 0 ? 2048 : 4);  // light and dark plates
        }
    }
    ui->Pause();
    runner.Step(3);
    ASSERT_GT(drawer->Draw(scene(), true), 0);

    // The pause panel spans canvas x 90 to 990 and y 480 to 1440; its captions start 60 in.
    Pixel low{255, 255, 255};
    Pixel high{0, 0, 0};
    int seen = 0;
    ForEachPixel(100, 660, 40, 740, [&](Pixel p) {
        low = {std::min(low.r, p.r), std::min(low.g, p.g), std::min(low.b, p.b)};
        high = {std::max(high.r, p.r), std::max(high.g, p.g), std::max(high.b, p.b)};
        ++seen;
    });
    ASSERT_GT(seen, 100);
    EXPECT_LE(high.r - low.r, 1) << "the board shows through the plate";
    EXPECT_LE(high.g - low.g, 1);
    EXPECT_LE(high.b - low.b, 1);
}

INSTANTIATE_TEST_SUITE_P(BothThemes, PanelPlateTest,
                         ::testing::Values(game::DayNight::kNight, game::DayNight::kDay),
                         [](const auto& p) {
                             return std::string(p.param == game::DayNight::kDay ? "Day" : "Night");
                         });

}  // namespace
}  // namespace sdltest
