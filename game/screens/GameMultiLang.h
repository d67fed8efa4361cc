#pragma once
// The translated labels' table: key to text, loaded from the chosen language's file each time
// the scene is built. Labels read it through GetTraduction.
// A language file (Languages/<code>) reads as LanguageFile says.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class GameMultiLang : public engine::Component {
  public:
    // The language code: which file to load.
    static constexpr const char* kLanguagePref = "_language";
    // The chooser's position; the score labels and messages read 0 as English, 1 as Amharic.
    static constexpr const char* kLanguageIndexPref = "_language_index";

    // The loaded table, shared by every label; it outlives scene reloads.
    static std::unordered_map<std::string, std::string> Fields;
    // The live loader, through whose engine a missing key is logged.
    static engine::Ref<GameMultiLang> Instance;

    // Used when no language is stored, or the stored one cannot be used.
    std::string defaultLang = "amh";

    // Empties the table and fills it from the stored language's file.
    void LoadLanguage();
    // The text under `key`; nothing (and one error line) when the table has no such key.
    static std::optional<std::string> GetTraduction(std::string_view key);

  protected:
    void Awake() override;

  private:
    // The stored code when it names a bundled file, else defaultLang (saying why).
    std::string ChosenLanguage() const;
    bool IsBundledLanguage(std::string_view code) const;
    void ReadEntries(std::string_view text, std::string_view path);
};

}  // namespace game
