#pragma once
// The first time a tile whose numeral uses a sign the player has not met lands on the board, a
// small card below the board reads it sign by sign ("፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8 = 128") with the
// number in words, for a few seconds of the board in view, a thin line in the gap beside the
// tile tying the two. It never covers a cell and takes no clicks; time goes on. Each sign is met
// once (the reading progress keeps it, for every copy of the game), one card at a time; the player
// can turn the cards off.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class FirstSightCard : public engine::Component {
  public:
    // 1 once the player turned the cards off.
    static constexpr std::string_view kOffKey = "FirstSightCardsOff";
    // The one stored switch, which the settings and the progress page both show and flip.
    static bool CardsOn(const engine::PreferenceStore& prefs) {
        return prefs.GetInt(kOffKey, 0) != 1;
    }
    static void SetCardsOn(engine::PreferenceStore& prefs, bool on) {
        prefs.SetInt(kOffKey, on ? 0 : 1);
    }
    static constexpr double kShowSeconds = 4;
    // Where the card sits: in the space between the board and the banner.
    static constexpr float kCardTop = 1572;
    static constexpr float kCardHeight = 200;
    static constexpr float kTieWidth = 4;

    // Widgets, set by the scene.
    engine::GameObject* card = nullptr;
    engine::Text* reading = nullptr;
    engine::Text* words = nullptr;
    engine::GameObject* tie = nullptr;  // the thin line, a child of the canvas

    bool showing() const { return showing_; }
    // Reads the tile at (row, col) the same way, whether or not its signs are new (a tile the
    // player picked while the game is paused).
    void Read(int row, int col, std::int32_t value) { Show(row, col, value); }
    std::int32_t value() const { return value_; }
    // The tie's place for a tile in `col`: the gap right of the tile, or left of it in the last
    // column. Its x, in canvas pixels.
    static float TieX(int col);

  protected:
    void Start() override;
    void Update() override;

  private:
    bool ShowNewSign();
    void Show(int row, int col, std::int32_t value);
    void Hide();

    bool showing_ = false;
    double shownFor_ = 0;  // real seconds it has been in view
    double lastLook_ = 0;  // the real clock at its last update
    std::int32_t value_ = 0;
    std::uint64_t checkedSpawn_ = 0;
    // Values whose every sign was met already: a sign once met stays met, so the look for a
    // new sign after each landing passes them by.
    std::vector<std::int32_t> metValues_;
};

}  // namespace game
