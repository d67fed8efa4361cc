#pragma once
// The language chooser. Picking another language stores it and rebuilds the scene, so every
// label is made again in the new language.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace game {

class LangDropDown : public engine::Component {
  public:
    // The game's languages in the chooser's order: the index others read is 0 for English
    // and 1 for Amharic.
    static constexpr std::array<std::string_view, 2> kLanguages{"eng", "amh"};

    std::vector<std::string> myLangs;  // the code of each chooser entry, set in the scene
    engine::Dropdown* drp = nullptr;   // the chooser on this object, found at creation
    std::int32_t index = 0;            // the last chosen position
    // One mark per entry, shown on the chosen one only; set in the scene, may be empty.
    std::vector<engine::GameObject*> marks;

    // Reloads the game's first scene, which loads the table again and re-translates labels.
    void ApplyLanguageChanges();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnLanguagePicked(int position);
    void ShowMarks();
};

}  // namespace game
