// The two language files the game ships: the same keys, every label the screens ask for, no
// empty or broken text, and a numbers lesson whose signs agree with the game's converter.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Scene.h"
#include "game/screens/GameMultiLang.h"

namespace screenstest {
namespace {

using Table = std::map<std::string, std::string>;

// Loads a bundled file through the game's own loader; any error line fails the test.
Table LoadBundled(const std::string& lang) {
    headless::HeadlessRunner runner;
    // The shipped assets folder, not a temporary one as in the language fixture, so the tests
    // judge the real texts.
    runner.engine().SetAssetsFolder(GEEZ_ASSETS_DIR);
    // The builder holds lang by reference, which is good because the scene is loaded before this
    // function returns.
    runner.engine().AddScene("languages", [&lang](engine::Scene& scene) {
        scene.CreateObject("Languages").AddComponent<game::GameMultiLang>().defaultLang = lang;
    });
    runner.engine().LoadScene(0);
    runner.Step();
    EXPECT_EQ(runner.log().ErrorCount(), 0u) << lang;
    // Fields is static and shared by all loads, so the pairs are copied out. Without the copy,
    // loading amh could change what the eng table shows.
    return {game::GameMultiLang::Fields.begin(), game::GameMultiLang::Fields.end()};
}

// Drops the texts, so that two tables with different translations can still compare equal.
std::set<std::string> Keys(const Table& table) {
    std::set<std::string> keys;
    for (const auto& entry : table) {
        keys.insert(entry.first);
    }
    return keys;
}

class LanguageFilesTest : public ::testing::Test {
  protected:
    // Both tables are loaded afresh for each test, one after the other and each on a runner of its
    // own.
    Table eng = LoadBundled("eng");
    Table amh = LoadBundled("amh");
};

TEST_F(LanguageFilesTest, BothFilesHoldTheSameKeysAndEveryLabel) {
    EXPECT_EQ(Keys(eng), Keys(amh));
    for (const char* key : {"TITLE",         "PLAY",          "SCORE",      "BEST",
                            "NEXT",          "NEW_BEST",      "GAME_OVER",  "RESTART",
                            "HOME",          "PAUSED",        "RESUME",     "SETTINGS",
                            "EFFECTS",       "MUSIC",         "ON",         "OFF",
                            "THEME",         "DAY",           "NIGHT",      "LANGUAGE",
                            "ENGLISH",       "AMHARIC",       "INFO",       "ABOUT",
                            "CLOSE",         "EXIT_QUESTION", "YES",        "NO",
                            "RATE_QUESTION", "RATE",          "LATER",      "SHARE",
                            "SHARED_NOTICE", "MORE_GAMES",    "WEBSITE",    "PRIVACY",
                            "SUBMIT_SCORE",  "VERSION",       "INFO_TITLE", "INFO_BODY",
                            "ABOUT_TITLE",   "ABOUT_BODY"}) {
        // Looking in eng alone is enough, since the comparison of the key sets above fails if amh
        // lacks a key that eng has.
        EXPECT_TRUE(eng.contains(key)) << key;
    }
}

TEST_F(LanguageFilesTest, NoTextIsEmptyOrCarriesAStrayCharacter) {
    for (const Table* table : {&eng, &amh}) {
        for (const auto& [key, text] : *table) {
            EXPECT_FALSE(text.empty()) << key;
            // A carriage return can be left by Windows line endings, and a backslash by an escape
            // that was not turned into its character.
            EXPECT_EQ(text.find_first_of("\r\t\\"), std::string::npos) << key;
            EXPECT_NE(text.back(), ' ') << key;
        }
    }
    // Each language is named in its own script in both files, so either can be found.
    EXPECT_EQ(eng.at("ENGLISH"), "English");
    EXPECT_EQ(amh.at("ENGLISH"), "English");
    EXPECT_EQ(eng.at("AMHARIC"), "አማርኛ");
    EXPECT_EQ(amh.at("AMHARIC"), "አማርኛ");
}

// The lesson's signs and readings are made by the converter (the lesson page); the rules say
// where to find them, under the caption the button carries.
TEST_F(LanguageFilesTest, TheRulesPointToTheLessonByItsButtonsCaption) {
    for (const Table* table : {&eng, &amh}) {
        EXPECT_NE(table->at("INFO_BODY").find(table->at("INFO_NUMERALS")), std::string::npos);
    }
}

}  // namespace
}  // namespace screenstest
