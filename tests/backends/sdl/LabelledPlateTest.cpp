// A tile (a plate with its numeral) is drawn from a picture of its inside made once: the picture
// must be exactly what drawing the plate and then its numeral gives. The numerals are drawn
// again piece by piece through an invisible outline, which the picture does not take, and the
// two windows must not differ in a single pixel: every value's colours and numeral widths, a
// sliding plate between cells, and the day theme.

#include <vector>

#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/screens/FirstGameHint.h"
#include "game/screens/ToggleDayNight.h"
#include "game/screens/UIManager.h"
#include "tests/backends/sdl/DrawFixture.h"

namespace sdltest {
namespace {

class LabelledPlateTest : public DrawFixture {
  protected:
    LabelledPlateTest() { runner.prefs().SetInt(game::FirstGameHint::kShownKey, 1); }

    std::vector<std::uint32_t> Picture() {
        std::vector<std::uint32_t> picture;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                const Pixel p = AtPixel(x, y);
                picture.push_back(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        }
        return picture;
    }

    // The board's numerals and the ghosts' get an outline nothing can see: while it is on,
    // each is drawn on its own after its plate.
    std::vector<engine::Outline*> InvisibleOutlines() {
        std::vector<engine::Outline*> outlines;
        for (engine::Text* text : scene().FindObjectsOfType<engine::Text>()) {
            if (text->gameObject().name() == "Numeral") {
                auto& outline = text->gameObject().AddComponent<engine::Outline>();
                outline.effectColor = {0, 0, 0, 0};
                outline.effectDistance = 1;
                outline.SetEnabled(false);
                outlines.push_back(&outline);
            }
        }
        return outlines;
    }

    int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        int differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            differ += a[i] != b[i] ? 1 : 0;
        }
        return differ;
    }
};

TEST_F(LabelledPlateTest, TilesFromTheirPicturesAreTilesDrawnPieceByPiece) {
    ASSERT_TRUE(drawer) << "no font with Ge'ez numerals on this machine";
    StartGame();
    // Every value of the palette on the board, some twice (one picture, drawn at two places).
    int value = 2;
    for (int cell = 0; cell < 30; ++cell) {
        board()
            .AllTiles[static_cast<std::size_t>(cell / 6)][static_cast<std::size_t>(cell % 6)]
            ->SetNumber(value);
        value = value >= (1 << 16) ? 2 : value * 2;
    }
    // A plate half way between two cells.
    engine::GameObject& ghost = *scene().Find("Motion Layer")->FindChild("Ghost 0");
    ghost.GetComponent<engine::Image>()->SetColor({0.9f, 0.6f, 0.2f, 1});
    ghost.GetComponentInChildren<engine::Text>()->SetText("፲፻");
    auto& rect = *ghost.GetComponent<engine::RectTransform>();
    rect.SetOffset(engine::Vec2{game::BoardLayout::CellCenterX(2),
                                game::BoardLayout::CellCenterY(5) - game::BoardLayout::kPitch / 2} -
                   rect.sizeDelta * 0.5f);
    ghost.SetActive(true);
    const std::vector<engine::Outline*> outlines = InvisibleOutlines();
    for (const bool day : {false, true}) {
        if (day) {
            scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(true);
            scene().FindObjectOfType<game::ToggleDayNight>()->ToggleDayNightValueChange(true);
            scene().FindObjectOfType<game::UIManager>()->settingsUI->SetActive(false);
        }
        drawer->Draw(scene(), true);
        const std::vector<std::uint32_t> fromPictures = Picture();
        for (engine::Outline* outline : outlines) {
            outline->SetEnabled(true);
        }
        drawer->Draw(scene(), true);
        EXPECT_EQ(Differences(fromPictures, Picture()), 0) << (day ? "day" : "night");
        for (engine::Outline* outline : outlines) {
            outline->SetEnabled(false);
        }
    }
}

}  // namespace
}  // namespace sdltest
