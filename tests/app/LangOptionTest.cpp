// --lang: which codes the command line takes, and that a run starts in the chosen language
// exactly as if it had been picked in the chooser.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "game/screens/GameMultiLang.h"
#include "tests/FreshDir.h"
#include "tests/TestStore.h"

namespace {

using game::GameMultiLang;

TEST(LangOptionTest, TakesOnlyTheGamesLanguages) {
    for (const auto& [code, index] : {std::pair{"eng", 0}, std::pair{"amh", 1}}) {
        const auto parsed = app::ParseCommandLine({"--lang", code});
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(parsed.options->lang, code);

        // A new store for each pass, so nothing read below can be left over from the other
        // language.
        testdirs::TestStore prefs;
        prefs.OpenInMemory();
        app::StoreLanguageChoice(prefs, code);
        EXPECT_EQ(prefs.GetString(GameMultiLang::kLanguagePref), code);
        // The default of -1 is neither index, so a missing key fails even for "eng", whose real
        // index is 0.
        EXPECT_EQ(prefs.GetInt(GameMultiLang::kLanguageIndexPref, -1), index);
    }
    // Matching is exact: "ENG" is refused although "eng" is taken, and so is a valid code with a
    // path in front of it.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--lang"},
                                               {"--lang", ""},
                                               {"--lang", "fra"},
                                               {"--lang", "ENG"},
                                               {"--lang", "../eng"},
                                               {"--lang", "Languages/eng"}}) {
        const auto parsed = app::ParseCommandLine(args);
        EXPECT_FALSE(parsed.options) << args.back();
        EXPECT_NE(parsed.error.find("--lang"), std::string::npos) << parsed.error;
    }
}

TEST(LangOptionTest, HeadlessRunStartsInTheChosenLanguage) {
    const std::filesystem::path dir = testdirs::FreshDir("geez-lang");
    ASSERT_FALSE(dir.empty());
    std::ostringstream out;
    const auto parsed = app::ParseCommandLine(
        {"--headless", "--autoplay", "--games", "1", "--lang", "amh", "--data-dir", dir.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(app::RunHeadlessAutoplay(*parsed.options, out).games, 1);

    // Opens the file the finished run left in its data folder, so the choice must have reached the
    // disk.
    testdirs::TestStore prefs;
    ASSERT_TRUE(prefs.Open(dir / "prefs.db"));
    EXPECT_EQ(prefs.GetString(GameMultiLang::kLanguagePref), "amh");
    EXPECT_EQ(prefs.GetInt(GameMultiLang::kLanguageIndexPref, -1), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
