// The language table: how a language file reads, which file a first start and a stored choice
// load, and what a missing key, a bad stored code and a repeated key do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "game/screens/GameMultiLang.h"
#include "tests/game/screens/LanguageFixture.h"

namespace screenstest {
namespace {

using Table = std::map<std::string, std::string>;
using game::GameMultiLang;

// Copies the static table into an ordered map, so that it can be compared with a literal whatever
// order the original keeps.
Table Loaded() {
    return {GameMultiLang::Fields.begin(), GameMultiLang::Fields.end()};
}

struct FileCase {
    const char* name;
    std::string text;
    Table entries;
};

class LanguageFileFormatTest : public LanguageFixture,
                               public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileFormatTest, ReadsTheEntriesOfTheFile) {
    // The file must be in place before Open() loads it. No language is stored, so the default is
    // read.
    WriteAsset("Languages/eng", GetParam().text);
    Open();
    EXPECT_EQ(Loaded(), GetParam().entries);
    EXPECT_EQ(Errors(), 0u);
}

// The first '=' splits the line, so KEY=a=b gives "a=b", and a line without one is skipped without
// an error. A '\r' is dropped only right before '\n': "C=3\r" at the end of the file keeps it. C++
// doubles the backslashes: the OnlyBackslashNBreaks file holds a\tb\\nc, where just the last
// backslash and its n turn into a line break, as a backslash cannot escape another.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileFormatTest,
    ::testing::Values(
        FileCase{"TextMayHoldTheSign", "KEY=a=b", {{"KEY", "a=b"}}},
        FileCase{"NothingIsTrimmed", "KEY = value", {{"KEY ", " value"}}},
        FileCase{"CommentsOnlyAtTheVeryStart", "#KEY=value\n #KEY=value\n", {{" #KEY", "value"}}},
        FileCase{"EmptyKeyAndEmptyText", "=x\nK=", {{"", "x"}, {"K", ""}}},
        FileCase{"IgnoredLines", "\n\nno sign here\n#only a comment\nK=v\n\n", {{"K", "v"}}},
        FileCase{"CaseCounts", "key=a\nKEY=b", {{"key", "a"}, {"KEY", "b"}}},
        FileCase{
            "WindowsLineEnds", "A=1\r\nB=2\r\n\r\nC=3\r\n", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        FileCase{"MixedLineEnds", "A=1\r\nB=2\nC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        FileCase{
            "LoneCarriageReturnStaysInTheLine", "A=1\rB=2\nC=3\r", {{"A", "1\rB=2"}, {"C", "3\r"}}},
        FileCase{"BackslashNBreaksTheLine", "T=A\\nB\\n\\nC\\", {{"T", "A\nB\n\nC\\"}}},
        FileCase{"OnlyBackslashNBreaks", "T=a\\tb\\\\nc", {{"T", "a\\tb\\\nc"}}},
        FileCase{"Utf8Kept", "AMHARIC=አማርኛ\nN=፳፻፵፰", {{"AMHARIC", "አማርኛ"}, {"N", "፳፻፵፰"}}}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return param.param.name; });

class GameMultiLangTest : public LanguageFixture {
  protected:
    // The same key has a different text in each file, so the label alone tells which file was
    // loaded.
    GameMultiLangTest() {
        WriteAsset("Languages/eng", "HOME=home\n");
        WriteAsset("Languages/amh", "HOME=መነሻ\n");
        labelKeys = {"HOME"};
    }
    engine::PreferenceStore& prefs() { return runner.prefs(); }
};

TEST_F(GameMultiLangTest, FirstStartLoadsTheDefaultAndStoresIndexZero) {
    // The default need not be the language at position 0: the labels follow it regardless.
    for (const char* lang : {"eng", "amh"}) {
        // The first pass stores an index, so it is removed again to make the second pass a first
        // start too.
        prefs().DeleteKey(GameMultiLang::kLanguageIndexPref);
        defaultLang = lang;
        Open();
        // The std::string is needed: comparing two char pointers would compare addresses, not
        // text.
        EXPECT_EQ(LabelText("HOME"), lang == std::string("eng") ? "home" : "መነሻ") << lang;
        EXPECT_EQ(prefs().GetInt(GameMultiLang::kLanguageIndexPref, -1), 0) << lang;
        EXPECT_EQ(Errors(), 0u) << lang;
    }
}

TEST_F(GameMultiLangTest, StoredChoiceWinsAndTheStoredIndexIsKept) {
    prefs().SetString(GameMultiLang::kLanguagePref, "amh");
    prefs().SetInt(GameMultiLang::kLanguageIndexPref, 1);
    Open();
    EXPECT_EQ(LabelText("HOME"), "መነሻ");
    // A first start writes 0 here, so finding 1 shows that the load left the stored index alone.
    EXPECT_EQ(prefs().GetInt(GameMultiLang::kLanguageIndexPref, -1), 1);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(GameMultiLangTest, MissingKeyLogsTheLineAndShowsNothing) {
    // With no loader alive there is no engine to log through.
    GameMultiLang::Fields.clear();
    const std::size_t before = runner.log().Lines().size();
    EXPECT_EQ(GameMultiLang::GetTraduction("HOME"), std::nullopt);
    EXPECT_EQ(runner.log().Lines().size(), before);

    // Keys are case-sensitive: "Home" is missing although "HOME" is there. The errors come in the
    // order of the labels.
    labelKeys = {"HOME", "Home", "NOPE"};
    Open();
    EXPECT_EQ(LabelText("HOME"), "home");
    EXPECT_EQ(LabelText("NOPE"), "");
    EXPECT_EQ(ErrorLines(),
              (std::vector<std::string>{"There is no key with name: [Home] in your text files",
                                        "There is no key with name: [NOPE] in your text files"}));
}

// A language whose file is missing, is a folder or is too large to be ours falls back to the
// game's other language, saying why, rather than showing blank labels.
TEST_F(GameMultiLangTest, LanguageWithNoFileFallsBackToAnotherAndSaysSo) {
    for (const char* spoil : {"missing", "folder", "huge"}) {
        runner.log().Clear();
        std::filesystem::remove_all(assets / "Languages" / "amh");
        if (std::string(spoil) == "folder") {
            std::filesystem::create_directories(assets / "Languages" / "amh");
        } else if (std::string(spoil) == "huge") {
            WriteAsset("Languages/amh", std::string(engine::Resources::kMaxTextBytes + 1, '#'));
        }
        defaultLang = "amh";
        GameMultiLang::Fields["STALE"] = "from an earlier load";
        Open();
        EXPECT_EQ(LabelText("HOME"), "home") << spoil;
        EXPECT_FALSE(GameMultiLang::Fields.contains("STALE")) << spoil;
        EXPECT_EQ(runner.log().Count("Languages/amh"), 1u) << spoil;
        EXPECT_EQ(runner.log().Count("showing [eng] instead"), 1u) << spoil;
        EXPECT_EQ(runner.log().Count("There is no key with name"), 0u) << spoil;
    }
}

TEST_F(GameMultiLangTest, NoReadableLanguageFileLeavesTheTableEmptyAndSaysSo) {
    std::filesystem::remove_all(assets / "Languages");
    GameMultiLang::Fields["STALE"] = "from an earlier load";
    Open();
    EXPECT_TRUE(GameMultiLang::Fields.empty());
    EXPECT_EQ(prefs().GetInt(GameMultiLang::kLanguageIndexPref, -1), 0);
    EXPECT_EQ(LabelText("HOME"), "");
    EXPECT_EQ(runner.log().Count("No language file can be read"), 1u);
    EXPECT_EQ(runner.log().Count("There is no key with name: [HOME]"), 1u);
}

// A scene reload reads the table from memory, not from the file again; a changed file is read.
TEST_F(GameMultiLangTest, EachLanguageFileIsReadOncePerRun) {
    defaultLang = "eng";
    Open();
    ASSERT_EQ(LabelText("HOME"), "home");
    const auto file = assets / "Languages" / "eng";
    const auto written = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::binary) << "HOME=gone\n";  // same size, same time: unseen
    std::filesystem::last_write_time(file, written);
    Open();
    EXPECT_EQ(LabelText("HOME"), "home");
    WriteAsset("Languages/eng", "HOME=changed\n");
    Open();
    EXPECT_EQ(LabelText("HOME"), "changed");
}

// The stored code becomes part of a file path: only the game's own language files may be read.
TEST_F(GameMultiLangTest, BadStoredCodeLoadsTheDefaultAndSaysSoOnce) {
    // These files really exist, so a code that reached one of them would show its text in the
    // label instead of failing quietly. The third also makes "folder" the name of a real
    // directory.
    WriteAsset("evil", "HOME=escaped\n");
    WriteAsset("Languages/sub/eng", "HOME=below\n");
    WriteAsset("Languages/folder/x", "HOME=folder\n");
    // With amh as the default, a code such as "eng " or "ENG" that was trimmed or folded into eng
    // would show "home" and fail.
    defaultLang = "amh";
    // The length is given because a plain C string would end at the NUL and leave "eng", which is
    // a valid code.
    const std::string withNul("eng\0x", 5);
    for (const std::string& code :
         std::vector<std::string>{"../evil", "..", "sub/eng", "/etc/passwd", "fra", "", "ENG",
                                  "folder", "eng ", "eng\r", withNul, "Languages/eng"}) {
        runner.log().Clear();
        prefs().SetString(GameMultiLang::kLanguagePref, code);
        Open();
        EXPECT_EQ(LabelText("HOME"), "መነሻ") << code;
        EXPECT_EQ(Errors(), 1u) << code;
    }
}

TEST_F(GameMultiLangTest, RepeatedKeyKeepsTheFirstAndReadsOn) {
    // The repeat is on the third line, counted from 1. It ends in "\r\n" to show that the lines
    // after it are still split and numbered properly.
    WriteAsset("Languages/eng", "HOME=first\nPLAY=play\nHOME=second\r\nSCORE=score\n");
    Open();
    EXPECT_EQ(Loaded(), (Table{{"HOME", "first"}, {"PLAY", "play"}, {"SCORE", "score"}}));
    const std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors.front();
    EXPECT_NE(line.find("[HOME]"), std::string::npos) << line;
    EXPECT_NE(line.find("line 3"), std::string::npos) << line;
}

// A label past the limits (a broken or hostile file: thousands of line breaks, or megabytes on
// one line) is cut with one error line, never inside a Ge'ez sign, and the file reads on.
TEST_F(GameMultiLangTest, OverlongLabelsAreCutAndTheFileReadsOn) {
    std::string breaks;
    // Each round adds an x and a written \n, which reading turns into a real line break.
    for (int i = 0; i < 4000; ++i) {
        breaks += "x\\n";
    }
    std::string signs;
    for (int i = 0; i < 3000; ++i) {
        signs += "፳";  // three bytes each
    }
    WriteAsset("Languages/eng", "BREAKS=" + breaks + "\nSIGNS=" + signs + "\nHOME=home\n");
    Open();
    const Table loaded = Loaded();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded.at("HOME"), "home");
    const std::string& cutBreaks = loaded.at("BREAKS");
    // 63 breaks make 64 lines, and the label is cut there long before its length in bytes would
    // matter.
    EXPECT_EQ(std::count(cutBreaks.begin(), cutBreaks.end(), '\n'), 63);
    const std::string& cutSigns = loaded.at("SIGNS");
    EXPECT_LE(cutSigns.size(), 4096u);
    // The 3000 signs take 9000 bytes. The longest cut within 4096 that keeps whole signs is 1365
    // of them, 4095 bytes, so the result must lie just under the limit and divide by three.
    EXPECT_GT(cutSigns.size(), 4090u);
    EXPECT_EQ(cutSigns.size() % 3, 0u) << "cut inside a sign";
    EXPECT_EQ(ErrorLines().size(), 2u);
}

}  // namespace
}  // namespace screenstest
