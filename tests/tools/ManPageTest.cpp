// The manual page written from the help text: roff's special characters are escaped, so every
// help line reads the same in the page, and the help's shape becomes the page's entries.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tools/mangen/ManPage.h"

namespace {

struct Escape {
    const char* text;
    const char* roff;
};

void PrintTo(const Escape& escape, std::ostream* out) {
    *out << '"' << escape.text << '"';
}

class RoffTextTest : public testing::TestWithParam<Escape> {};

TEST_P(RoffTextTest, EscapesWhatRoffWouldReadAsCommands) {
    EXPECT_EQ(tools::RoffText(GetParam().text), GetParam().roff);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RoffTextTest,
    testing::Values(Escape{"plain words", "plain words"},
                    Escape{"--data-dir DIR", "\\-\\-data\\-dir DIR"},  // hyphens, not dashes
                    Escape{"C:\\games", "C:\\egames"},                 // a backslash prints
                    Escape{".SH not a section", "\\&.SH not a section"},
                    Escape{"'br not a request", "\\&'br not a request"},
                    Escape{"a.b and it's", "a.b and it's"},  // only at the start of a line
                    Escape{"← → or A D", "\\[u2190] \\[u2192] or A D"},  // any encoding reads it
                    Escape{"ግዕዝ 6×6", "\\[u130D]\\[u12D5]\\[u12DD] 6\\[u00D7]6"},
                    Escape{"\xF0\x9F\x8E\xB2!", "\\[u1F3B2]!"},  // four bytes
                    Escape{"cut \xE1\x88", "cut ??"},            // a broken sequence
                    Escape{"\xE1"
                           "A",
                           "?A"},
                    Escape{"", ""}));

TEST(ManPageTest, EachWayOfRunningItIsAnEntryWithItsLinesBelow) {
    const std::string page = tools::ManPage(
        "Usage:\n"
        "  geez-drop --first\n"
        "      does one thing\n"
        "      and another\n"
        "  geez-drop .second\n",
        "geez-drop 9.8.7", "2031-02-03", {});
    EXPECT_EQ(
        page.rfind(".TH GEEZ\\-DROP 6 \"2031\\-02\\-03\" \"geez\\-drop 9.8.7\" \"Games\"\n", 0),
        0u);
    EXPECT_NE(page.find(".SH SYNOPSIS\n"
                        ".B geez\\-drop\n\\-\\-first\n.br\n"
                        ".B geez\\-drop\n\\&.second\n.br\n"),
              std::string::npos)
        << "each way of running it is a line of the synopsis, its first word guarded";
    EXPECT_NE(page.find(".TP\n\\fBgeez\\-drop \\-\\-first\\fR\n"
                        "does one thing\n"
                        ".br\n"
                        "and another\n"
                        ".TP\n\\fBgeez\\-drop .second\\fR\n"),
              std::string::npos)
        << page;
    EXPECT_EQ(page.find("Usage:"), std::string::npos) << "the page has its own headings";
}

// Every line of the real help text is in the page, escaped, so the page says what --help says.
TEST(ManPageTest, HoldsEveryLineOfTheHelp) {
    const std::string usage = app::Usage();
    const std::string page = tools::ManPage(usage, "geez-drop 0", "2026-12-23", {});
    std::size_t from = usage.find('\n') + 1;  // past "Usage:"
    int lines = 0;
    while (from < usage.size()) {
        const std::size_t end = usage.find('\n', from);
        std::string line = usage.substr(from, end - from);
        line.erase(0, line.find_first_not_of(' '));
        EXPECT_NE(page.find(tools::RoffText(line)), std::string::npos) << line;
        ++lines;
        from = end + 1;
    }
    EXPECT_GT(lines, 5);
}

// The sections a reader of a game's manual page looks for, in the usual order, each once.
TEST(ManPageTest, HasTheUsualSectionsInOrder) {
    const std::string page = tools::ManPage(app::Usage(), "geez-drop 0", "2026-12-23", {});
    std::size_t last = 0;
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "ENVIRONMENT",
                                "FILES", "SEE ALSO"}) {
        const std::string heading = std::string(".SH ") + section + "\n";
        const std::size_t at = page.find(heading);
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_GT(at, last) << section << " is out of order";
        EXPECT_EQ(page.find(heading, at + 1), std::string::npos) << section << " twice";
        last = at;
    }
    for (const char* name :
         {"XDG_DATA_HOME", "HOME", "SDL_AUDIODRIVER", "prefs.db", "services.db", "font\\-path"}) {
        EXPECT_NE(page.find(name), std::string::npos) << name;
    }
}

// The KEYS are the README's table, row for row, and nothing after the table.
TEST(ManPageTest, TheKeysAreTheReadmesTable) {
    const std::vector<tools::Key> keys = tools::KeysTable(
        "Some text | with a bar |\n"
        "\n"
        "| key | what |\n"
        "|---|---|\n"
        "| ← → or A D | steer the tile |\n"
        "| Enter | the main button: Play, Resume |\n"
        "\n"
        "| other | table |\n");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keys, "← → or A D");
    EXPECT_EQ(keys[0].what, "steer the tile");
    EXPECT_EQ(keys[1].keys, "Enter");
    EXPECT_EQ(keys[1].what, "the main button: Play, Resume");
    EXPECT_TRUE(tools::KeysTable("| a | b |\n|---|---|\n| x | y |\n").empty()) << "no keys table";

    const std::string page =
        tools::ManPage("Usage:\n  geez-drop\n", "geez-drop 0", "2026-12-23", keys);
    EXPECT_NE(page.find(".SH KEYS\n.TP\n.B \\[u2190] \\[u2192] or A D\nsteer the tile\n"
                        ".TP\n.B Enter\nthe main button: Play, Resume\n.SH ENVIRONMENT\n"),
              std::string::npos)
        << page;
}

}  // namespace
