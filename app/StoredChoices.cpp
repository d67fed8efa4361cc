// What the command line chose, stored before the scene loads (kept apart from the parser, which
// needs no store).

#include <algorithm>
#include <cassert>

#include "app/CommandLine.h"
#include "engine/PreferenceStore.h"
#include "game/motion/MotionPreference.h"
#include "game/screens/GameMultiLang.h"
#include "game/screens/LangDropDown.h"

namespace app {

void StoreLanguageChoice(engine::PreferenceStore& prefs, std::string_view code) {
    const auto& codes = game::LangDropDown::kLanguages;
    const auto found = std::find(codes.begin(), codes.end(), code);
    assert(found != codes.end() && "the command line lets only the game's languages through");
    prefs.SetString(game::GameMultiLang::kLanguagePref, code);
    prefs.SetInt(game::GameMultiLang::kLanguageIndexPref, static_cast<int>(found - codes.begin()));
}

void StoreChoices(engine::PreferenceStore& prefs, const Options& options) {
    if (options.lang) {
        StoreLanguageChoice(prefs, *options.lang);
    }
    if (options.reducedMotion) {
        game::MotionPreference::StoreReduced(prefs);
    }
}

}  // namespace app
