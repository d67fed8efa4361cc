/*
 * Fills one shared key-to-text table from a language file and answers lookups from it. Awake
 * registers the live component and loads: the stored code is checked, its file is tried first,
 * then the other languages until one can be read. Lookups are static and need no component, but
 * before the first load they find an empty table.
 */
#include "game/screens/GameMultiLang.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "game/screens/LangDropDown.h"
#include "game/screens/LanguageFile.h"

namespace game {

std::unordered_map<std::string, std::string> GameMultiLang::Fields;
engine::Ref<GameMultiLang> GameMultiLang::Instance;

namespace {

constexpr std::string_view kLanguageFolder = "Languages/";

}  // namespace

void GameMultiLang::Awake() {
    Instance = this;
    LoadLanguage();
}

void GameMultiLang::LoadLanguage() {
    assert(LanguageFile::IsLanguageCode(defaultLang) &&
           "the scene's default language is not a language code");
    // Emptied before any file is tried, so texts of two languages never mix; if no file can be
    // read, the table stays empty.
    Fields.clear();
    const std::string code = ChosenLanguage();
    engine::PreferenceStore& prefs = engine().prefs();
    // Here -1 stands for a missing position, so a stored -1 is also replaced by 0.
    if (prefs.GetInt(kLanguageIndexPref, -1) == -1) {
        prefs.SetInt(kLanguageIndexPref, 0);
    }
    // The chosen language first; when its file cannot be read (the reason is logged), the
    // other language rather than blank labels.
    std::vector<std::string> order{code};
    // The chosen code is already first in the list and is skipped here, so its file is not tried
    // twice.
    for (std::string_view other : LangDropDown::kLanguages) {
        if (other != code) {
            order.emplace_back(other);
        }
    }
    for (const std::string& language : order) {
        const std::string path = std::string(kLanguageFolder) + language;
        const std::optional<std::string> text = engine().resources().LoadText(path, engine().log());
        if (!text) {
            continue;
        }
        // Reached only once a text has been read, so the message names the language really shown.
        // The stored choice is left as it is, and the next load tries it again.
        if (language != code) {
            engine().log().Error("The language file of [" + code + "] cannot be read; showing [" +
                                 language + "] instead");
        }
        // Problems inside a readable file are logged but do not lead to another language; the
        // first file read ends the search.
        ReadEntries(*text, path);
        return;
    }
    engine().log().Error("No language file can be read; every label shows its key");
}

std::optional<std::string> GameMultiLang::GetTraduction(std::string_view key) {
    // The map is keyed by std::string, so the view is copied for the lookup. The text is returned
    // as a copy too, and stays valid when a reload clears the table.
    if (const auto found = Fields.find(std::string(key)); found != Fields.end()) {
        return found->second;
    }
    // Without a live loader there is no engine to log through, and a missing key just returns
    // nothing.
    if (GameMultiLang* live = Instance.get()) {
        live->engine().log().Error("There is no key with name: [" + std::string(key) +
                                   "] in your text files");
    }
    return std::nullopt;
}

// The code chooses a file path, so only a plain code naming one of our own files is taken.
std::string GameMultiLang::ChosenLanguage() const {
    const std::string* stored = engine().prefs().FindString(kLanguagePref);
    // No stored code is a normal case and gives defaultLang without an error line.
    if (stored == nullptr || IsBundledLanguage(*stored)) {
        return stored != nullptr ? *stored : defaultLang;
    }
    // Cuts the logged code at its first NUL character; without one, find gives npos and the whole
    // code is shown.
    const std::string shown = stored->substr(0, stored->find('\0'));
    engine().log().Error("The stored language [" + shown +
                         "] is not one of the game's languages; " + "showing [" + defaultLang +
                         "] instead");
    // Whether this file exists is not checked here; LoadLanguage moves on to the other languages
    // if it cannot be read.
    return defaultLang;
}

bool GameMultiLang::IsBundledLanguage(std::string_view code) const {
    // The form of the code is tested first, so a malformed one is never joined into a path.
    return LanguageFile::IsLanguageCode(code) &&
           engine().resources().Exists(std::string(kLanguageFolder) + std::string(code));
}

void GameMultiLang::ReadEntries(std::string_view text, std::string_view path) {
    std::vector<std::string> problems;
    LanguageFile::Read(text, path, Fields, problems);
    for (const std::string& problem : problems) {
        engine().log().Error(problem);
    }
}

}  // namespace game
