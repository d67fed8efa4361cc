/*
 * Ties a dropdown to the two language preferences. Awake shows the stored position and then
 * listens; a pick updates index, both preferences and the marks, and ends with a scene load.
 * GameMultiLang reads the stored language when it awakes, so the preferences have to be written
 * before that load.
 */
#include "game/screens/LangDropDown.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/screens/GameMultiLang.h"

namespace game {

// The stored position is shown before anyone listens, so showing it is not taken as a pick.
void LangDropDown::Awake() {
    drp = GetComponent<engine::Dropdown>();
    assert(drp != nullptr && "the language chooser object has no Dropdown");
    drp->SetValueWithoutNotify(engine().prefs().GetInt(GameMultiLang::kLanguageIndexPref, 0));
    index = drp->value();
    drp->AddListener([this](int position) { OnLanguagePicked(position); });
    ShowMarks();
}

void LangDropDown::ShowMarks() {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] != nullptr) {
            marks[i]->SetActive(static_cast<std::int32_t>(i) == index);
        }
    }
}

void LangDropDown::OnDestroy() {
    if (drp != nullptr) {
        // The listener added in Awake captures this object, so it must not outlive it.
        drp->RemoveAllListeners();
    }
}

void LangDropDown::OnLanguagePicked(int position) {
    assert(position >= 0 && position < static_cast<int>(myLangs.size()) &&
           "the chooser has more entries than languages");
    index = position;
    // With myLangs holding eng and amh, position 1 stores index 1 and code amh, so both
    // preferences name the same language.
    const std::string& code = myLangs[static_cast<std::size_t>(index)];
    engine::PreferenceStore& prefs = engine().prefs();
    prefs.SetInt(GameMultiLang::kLanguageIndexPref, index);
    prefs.SetString(GameMultiLang::kLanguagePref, code);
    engine().log().Info("language changed to " + code);
    ShowMarks();
    ApplyLanguageChanges();
}

void LangDropDown::ApplyLanguageChanges() {
    engine().LoadScene(0);
}

}  // namespace game
