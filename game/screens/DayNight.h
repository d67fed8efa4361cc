#pragma once
// The two colour themes of the game: night (dark backgrounds, light text) and day (light
// backgrounds, dark text). The scene hands over the widgets to recolour; applying a theme sets
// every one of them in one go, between frames. The chosen theme is kept as one integer.

#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class DayNight : public engine::Component {
  public:
    // The stored theme: 0 night (also when nothing is stored, so a new player gets night),
    // 1 day.
    static constexpr std::string_view DAYNIGHTDOVANTA = "DAYNIGHTDOVANTA";
    static constexpr int kNight = 0;
    static constexpr int kDay = 1;

    // Set by the scene; every field must be set and every list entry must hold a widget. The
    // names pair the night colour with the day one: blackWhite_whiteBlack is white at night
    // and dark by day.
    engine::Image* broadPanel = nullptr;
    engine::Image* score = nullptr;
    engine::Image* highScore = nullptr;
    std::vector<engine::Image*> blackWhite_whiteBlack;
    std::vector<engine::Image*> blackBlack_whiteWhite;
    std::vector<engine::Image*> tileList;
    std::vector<engine::Image*> tileListGame;
    std::vector<engine::Image*> wells;   // the well inside each cell, a little darker than it
    std::vector<engine::Image*> panels;  // each carries an Outline; only its colour changes
    std::vector<engine::Text*> btnTextsBW_WB;
    std::vector<engine::Text*> btnTextsBB_WW;
    // The plates of the panels and dialogs, and the texts written straight on them: a dark
    // slate with white text at night, near-white with dark text by day.
    std::vector<engine::Image*> panelPlates;
    std::vector<engine::Text*> panelTexts;
    // The glow of a reading on its plate (the first-sight card's tie line, the words under a
    // reading): yellow on the night slate, amber on the pale day plate and the white board.
    std::vector<engine::Image*> glowImages;
    std::vector<engine::Text*> glowTexts;
    // Each carries an Outline; only the outline's colour changes.
    engine::Text* titleTxt = nullptr;
    engine::Text* titleTxt1 = nullptr;
    engine::Text* gameOverTxt = nullptr;

    // kNight applies the night theme, kDay the day theme; any other value changes nothing.
    void CheckGameMode(int value);
    void Day();
    void Night();

  protected:
    void Start() override;

  private:
    struct Palette {
        engine::Color board;
        engine::Color scorePlate;
        engine::Color lightAtNight;  // blackWhite_whiteBlack
        engine::Color darkAtNight;   // blackBlack_whiteWhite
        engine::Color tile;
        engine::Color well;
        engine::Color textLightAtNight;  // btnTextsBW_WB
        engine::Color textDarkAtNight;   // btnTextsBB_WW
        engine::Color panelOutline;
        engine::Color panelPlate;
        engine::Color panelText;
        engine::Color glow;
        engine::Color titleOutline;
    };
    static const Palette kNightPalette;
    static const Palette kDayPalette;

    void Apply(const Palette& palette);
    static void Paint(const std::vector<engine::Image*>& images, const engine::Color& color);
    static void Paint(const std::vector<engine::Text*>& texts, const engine::Color& color);
    static void PaintOutline(const engine::Component* widget, const engine::Color& color);
};

}  // namespace game
