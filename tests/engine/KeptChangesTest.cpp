/*
 * Round-trips a list of preference changes through a pending file and compares them field by
 * field, then feeds the reader broken files. Three outcomes have to stay apart: a list, no list
 * with an empty reason when the file is absent, and no list with a reason when it is refused.
 */
#include "engine/KeptChanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/FreshDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Op = KeptChange::Op;

// Every kind of change, with keys and texts no line format could hold raw.
TEST(KeptChangesTest, EveryChangeComesBackAsWritten) {
    const fs::path dir = testdirs::FreshDir("kept-changes");
    ASSERT_FALSE(dir.empty());
    const fs::path file = KeptChangesFile(dir / "prefs.db");
    EXPECT_EQ(file.filename(), "prefs.db.pending");
    // The explicit length 8 keeps the zero byte inside the third change's key. INT_MIN and INT_MAX
    // are the ends of the number's range; an empty key and an empty text must survive as well.
    const std::vector<KeptChange> changes = {
        {Op::SetInt, "HIGHSCORE", INT_MIN, {}},
        {Op::SetText, "lang", 0, "a b\nc\td\0e"},
        {Op::SetText, std::string("k\0ey 'x'", 8), 0, ""},
        {Op::Erase, "gone", 0, {}},
        {Op::Add, "GAMECOUNT", -3, {}},
        {Op::Raise, "", INT_MAX, {}},
    };
    std::string why;
    ASSERT_TRUE(WriteKeptChanges(file, changes, why)) << why;
    const auto read = ReadKeptChanges(file, why);
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->size(), changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ((*read)[i].op, changes[i].op) << i;
        EXPECT_EQ((*read)[i].key, changes[i].key) << i;
        EXPECT_EQ((*read)[i].text, changes[i].text) << i;
        if (changes[i].op != Op::SetText && changes[i].op != Op::Erase) {
            EXPECT_EQ((*read)[i].number, changes[i].number) << i;
        }
    }
    fs::remove_all(dir);
}

// No file is no changes; a file not in our format is refused with a reason, never half read.
TEST(KeptChangesTest, AFileNotOursIsRefused) {
    const fs::path dir = testdirs::FreshDir("kept-changes");
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "prefs.db.pending";
    std::string why;
    EXPECT_FALSE(ReadKeptChanges(file, why));
    EXPECT_TRUE(why.empty());
    // In turn: no header line, a bad second record after a well-formed first, a number too large
    // for an int, and a record that lacks its number.
    for (const char* bytes : {"GAMECOUNT=5\n", "geez-drop kept preferences 1\nadd x4b 1\nadd k 2\n",
                              "geez-drop kept preferences 1\nadd x4b 99999999999\n",
                              "geez-drop kept preferences 1\nraise x4b\n"}) {
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the read.
        std::ofstream(file, std::ios::binary) << bytes;
        // Without this, a reason left by the previous round could satisfy the check below.
        why.clear();
        EXPECT_FALSE(ReadKeptChanges(file, why)) << bytes;
        EXPECT_FALSE(why.empty()) << bytes;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
