// The language chooser: it shows the stored choice without acting on it, ignores a pick of
// the entry already shown, and stores and rebuilds the scene for any other pick.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "engine/PreferenceStore.h"
#include "game/screens/GameMultiLang.h"
#include "tests/game/screens/LanguageFixture.h"

namespace screenstest {
namespace {

using game::GameMultiLang;

// The constructor writes two one-key tables and asks the base fixture for a chooser, so entry 0 is
// eng and entry 1 is amh. All of this has to be set before Open(), because the scene builder reads
// labelKeys, withChooser and defaultLang as it runs. A test then picks through SetValue, steps the
// runner and compares the preferences, the log and the builds counter, which goes up by one with
// each scene build.
class LangDropDownTest : public LanguageFixture {
  protected:
    LangDropDownTest() {
        WriteAsset("Languages/eng", "HOME=home\n");
        WriteAsset("Languages/amh", "HOME=መነሻ\n");
        labelKeys = {"HOME"};
        withChooser = true;
    }
    engine::PreferenceStore& prefs() { return runner.prefs(); }
};

TEST_F(LangDropDownTest, PickingTheShownEntryDoesNothing) {
    struct Stored {
        std::optional<int> index;
        int shown;
    };
    // The case with nothing stored has to come first: the cases share one preference store and the
    // loop does not remove the index again.
    for (const Stored stored : {Stored{std::nullopt, 0}, Stored{0, 0}, Stored{1, 1}}) {
        if (stored.index) {
            prefs().SetInt(GameMultiLang::kLanguageIndexPref, *stored.index);
        }
        Open();
        // Taken after Open(), which raises builds itself.
        const int buildsBefore = builds;
        const auto prefsBefore = prefs().All();
        ASSERT_EQ(chooser().value(), stored.shown);

        chooser().SetValue(stored.shown);
        runner.Step(2);
        EXPECT_EQ(builds, buildsBefore) << stored.shown;
        EXPECT_EQ(prefs().All(), prefsBefore) << stored.shown;
        EXPECT_FALSE(runner.log().Contains("language changed")) << stored.shown;
    }
}

TEST_F(LangDropDownTest, PickingAnotherStoresItAndRebuildsInThatLanguage) {
    defaultLang = "amh";
    Open();
    ASSERT_EQ(LabelText("HOME"), "መነሻ") << "a first start follows the default";
    ASSERT_EQ(chooser().value(), 0) << "while the chooser shows the stored index";

    // Position 1 goes first because the chooser starts on 0, and a pick of the shown entry is
    // ignored.
    for (const auto& [position, code, text] :
         {std::tuple{1, "amh", "መነሻ"}, std::tuple{0, "eng", "home"}}) {
        const int buildsBefore = builds;
        chooser().SetValue(position);
        // Checked before the step: the choice is stored and logged inside SetValue, while the
        // rebuild shows after the next frame.
        EXPECT_EQ(prefs().GetInt(GameMultiLang::kLanguageIndexPref, -1), position);
        EXPECT_EQ(prefs().GetString(GameMultiLang::kLanguagePref), code);
        EXPECT_EQ(runner.log().Count(std::string("language changed to ") + code), 1u);

        runner.Step();
        EXPECT_EQ(builds, buildsBefore + 1) << code;
        EXPECT_EQ(chooser().value(), position) << code;
        EXPECT_EQ(LabelText("HOME"), text) << code;
    }
    EXPECT_EQ(Errors(), 0u);
}

}  // namespace
}  // namespace screenstest
