#pragma once
// The reader's progress page, opened from the start and game-over screens and from the
// settings: every sign with how often it was read right and wrong and its review box, the signs
// met and not yet met, and the largest number read right in a quiz; with the switch for the
// first-sight cards. It reads the reading progress each time it opens; opened from the
// settings, it closes back to them.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/numerals/NumeralSigns.h"
#include "game/services/ReadingProgress.h"

namespace game {

class UIManager;

class ReadingPage : public engine::Component {
  public:
    struct Row {
        engine::Text* sign = nullptr;
        engine::Text* right = nullptr;
        engine::Text* wrong = nullptr;
        engine::Text* box = nullptr;
    };
    // Widgets, set by the scene.
    engine::GameObject* panel = nullptr;
    std::array<Row, NumeralSigns::kCount> rows{};
    engine::Text* met = nullptr;
    engine::Text* notMet = nullptr;
    engine::Text* largest = nullptr;
    engine::Text* cardsSwitch = nullptr;  // the caption of the first-sight switch
    UIManager* ui = nullptr;              // for the way in from the settings and back

    void Open();
    // The settings shrink away and the page grows in; closing it brings the settings back.
    void OpenFromSettings();
    void Close();
    bool IsOpen() const { return opened_ && panel != nullptr && panel->activeSelf(); }
    // Turns the first-sight cards off, or on again.
    void ToggleCards();

    // "፭ = 5".
    static std::string SignCaption(std::int32_t sign);
    // The signs of `rows` met (or not met), as their numerals with spaces between; "—" for
    // none.
    static std::string SignsWhere(
        const std::array<ReadingProgress::SignRow, NumeralSigns::kCount>& rows, bool met);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Refresh();
    static std::string Translation(const char* key);

    bool opened_ = false;
    bool fromSettings_ = false;
};

}  // namespace game
