/*
 * Recolours the scene's widgets for one of two themes. Start reads the stored integer and hands it
 * to CheckGameMode, which picks Night or Day; both pass a constant palette to Apply, which does
 * all the painting through the small Paint helpers. The preference is only read here, so switching
 * theme through these methods does not store the choice.
 */
#include "game/screens/DayNight.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"

namespace game {

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
// One grey serves both themes: the board and tiles at night, and by day the widgets that were
// white at night.
constexpr engine::Color kDarkGrey{0.25f, 0.25f, 0.25f, 1};

void PaintOne(engine::Image* image, const engine::Color& color) {
    assert(image != nullptr && "the scene leaves a theme image unset");
    image->SetColor(color);
}
}  // namespace

// Designated initialisers must keep the order in which Palette declares its fields, so a new
// colour goes in the same place in both palettes and in the struct.
const DayNight::Palette DayNight::kNightPalette{
    .board = kDarkGrey,
    .scorePlate = kWhite,
    .lightAtNight = kWhite,
    .darkAtNight = kDarkGrey,
    .tile = kDarkGrey,
    .well = {0.21f, 0.21f, 0.21f, 1},
    .textLightAtNight = kWhite,
    .textDarkAtNight = kDarkGrey,
    .panelOutline = kBlack,
    .panelPlate = {0.14f, 0.2f, 0.24f, 1},
    .panelText = kWhite,
    .glow = {1.0f, 0.86f, 0.42f, 1},
    .titleOutline = kDarkGrey,
};

const DayNight::Palette DayNight::kDayPalette{
    .board = kWhite,
    .scorePlate = kBlack,
    .lightAtNight = kDarkGrey,
    .darkAtNight = kWhite,
    .tile = kWhite,
    .well = {0.84f, 0.84f, 0.84f, 1},
    .textLightAtNight = kDarkGrey,
    .textDarkAtNight = kWhite,
    .panelOutline = kWhite,
    .panelPlate = {0.87f, 0.9f, 0.93f, 1},
    .panelText = {0.13f, 0.13f, 0.13f, 1},
    .glow = {0.55f, 0.33f, 0, 1},
    .titleOutline = kWhite,
};

void DayNight::Start() {
    // With nothing stored the fallback is kNight. A stored 2 would match neither branch, and the
    // widgets would keep the colours they already have.
    CheckGameMode(engine().prefs().GetInt(DAYNIGHTDOVANTA, kNight));
}

void DayNight::CheckGameMode(int value) {
    if (value == kNight) {
        Night();
    } else if (value == kDay) {
        Day();
    }
}

void DayNight::Day() {
    Apply(kDayPalette);
}

void DayNight::Night() {
    Apply(kNightPalette);
}

// Always in this order, each list from first to last.
void DayNight::Apply(const Palette& palette) {
    // Order matters for a widget listed twice, because the later paint wins: an image in both
    // tileList and wells ends with the well colour.
    PaintOne(broadPanel, palette.board);
    PaintOne(score, palette.scorePlate);
    PaintOne(highScore, palette.scorePlate);
    Paint(blackWhite_whiteBlack, palette.lightAtNight);
    Paint(blackBlack_whiteWhite, palette.darkAtNight);
    Paint(tileList, palette.tile);
    Paint(tileListGame, palette.tile);
    Paint(wells, palette.well);
    Paint(btnTextsBW_WB, palette.textLightAtNight);
    Paint(btnTextsBB_WW, palette.textDarkAtNight);
    for (const engine::Image* panel : panels) {
        PaintOutline(panel, palette.panelOutline);
    }
    PaintOutline(titleTxt, palette.titleOutline);
    PaintOutline(titleTxt1, palette.titleOutline);
    PaintOutline(gameOverTxt, palette.titleOutline);
    Paint(panelPlates, palette.panelPlate);
    Paint(panelTexts, palette.panelText);
    Paint(glowImages, palette.glow);
    Paint(glowTexts, palette.glow);
    // An outline is a plain setting that the window cannot see change by itself.
    engine().MarkVisualChange();
}

// An empty list paints nothing, but a null entry trips the assert in PaintOne.
void DayNight::Paint(const std::vector<engine::Image*>& images, const engine::Color& color) {
    for (engine::Image* image : images) {
        PaintOne(image, color);
    }
}

void DayNight::Paint(const std::vector<engine::Text*>& texts, const engine::Color& color) {
    for (engine::Text* text : texts) {
        assert(text != nullptr && "the scene leaves a theme label unset");
        text->SetColor(color);
    }
}

// Takes the base Component so that panel images and title texts can share it; the widget itself is
// left alone and only the Outline found beside it changes.
void DayNight::PaintOutline(const engine::Component* widget, const engine::Color& color) {
    assert(widget != nullptr && "the scene leaves a themed outline unset");
    auto* outline = widget->GetComponent<engine::Outline>();
    assert(outline != nullptr && "a themed outline widget has no Outline");
    // This is a plain field write, so whoever calls this must mark the visual change afterwards,
    // as Apply does once for the whole theme.
    outline->effectColor = color;
}

}  // namespace game
