/*
 * Runs the preference store against real SQLite files, with a new folder for each test. The usual
 * pattern is to change values through one store, then open a second store on the same path,
 * because a store answers GetInt from its own memory and only another reader shows what reached
 * the disk. Raw SQLite connections play the outside world: they write odd tables and rows, drop
 * the table or hold the write lock. The stores share the fixture's log, so its error count covers
 * all stores of a test together.
 */
#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "tests/FreshDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a caller that compares two files must
// first check that one of them is not empty.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held before. The folder must already exist, and the stream closes on
// return, so the bytes are written out before a store opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Changes the file behind the store's back, as another program or a broken disk would.
void RawSql(const fs::path& file, const char* sql) {
    // ASSERT here ends only this helper, not the test that called it. The connection is closed
    // again before returning, so no lock stays behind for the store under test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
    // sqlite3_exec allocates the error text, so it is freed with SQLite's own function; a null
    // pointer, the case of no error, is allowed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Finds the damaged databases that Open has moved away, in no fixed order, since directory
// iteration promises none. Callers either expect exactly one or sort what they read.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // SQLite's companion files move along under the same new name; leaving them out makes one
        // damaged database count as one entry.
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Gives the text of the earliest error line, or an empty string if there is none.
const std::string& FirstError(const Log& log) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string kNone;
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error) {
            return line.text;
        }
    }
    return kNone;
}

// Owns the folder, the path and the log. Stores are locals of the test bodies, so they are closed
// before TearDown deletes the folder and before the log goes away.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testdirs::FreshDir("prefs-test");
        ASSERT_FALSE(dir_.empty());
        // The "saves" folder is not created here, so Open has to make it. Tests that put a file
        // there before the first Open create the folder themselves.
        file_ = dir_ / "saves" / "prefs.db";
        log_.SetEcho(false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
    Log log_;
};

// ---- Defaults and type rules, checked in memory and again after reading the file back.

struct TypeCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and wants no duplicates.
    const char* name;
    std::function<void(PreferenceStore&)> set;
    bool has;
    int asInt;             // GetInt("k", -5)
    const char* asString;  // GetString("k", "dflt")
    // Whether FindString returns a pointer. It separates a stored string from a default: an
    // integer under "k" still gives "dflt" from GetString, but FindString gives null.
    bool findsString;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.name;
}

// Joins the fixture with a parameter, so each case gets its own folder, file and log.
class PreferenceTypeTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<TypeCase> {};

// Runs the same checks twice, on the store that made the change and on a new one that knows only
// the file. A type lost on the way to disk, such as the string "7" coming back as an integer,
// would fail only the second time.
TEST_P(PreferenceTypeTest, GetsFollowTheStoredType) {
    const TypeCase& c = GetParam();
    // The trace adds "in memory" or "after reopening" to a failure, as both calls share these
    // lines. The ASSERT inside leaves only the lambda, but it still keeps a null pointer from
    // being read.
    auto check = [&](const PreferenceStore& store, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store.HasKey("k"), c.has);
        EXPECT_EQ(store.GetInt("k", -5), c.asInt);
        EXPECT_EQ(store.GetString("k", "dflt"), c.asString);
        const std::string* found = store.FindString("k");
        ASSERT_EQ(found != nullptr, c.findsString);
        if (found != nullptr) {
            EXPECT_EQ(*found, c.asString);
        }
        EXPECT_FALSE(store.HasKey("other"));
    };
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        c.set(store);
        check(store, "in memory");
    }
    PreferenceStore reopened(log_);
    ASSERT_TRUE(reopened.Open(file_));
    check(reopened, "after reopening");
    EXPECT_EQ(log_.ErrorCount(), 0u);
}

// The defaults -5 and "dflt" are values no case stores, so a default cannot pass for a stored
// value: IntZero must give 0, not -5. The string "7" must give -5 from GetInt, because text is not
// converted. The replacing cases check that a key holds one type at a time, the last one set.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceTypeTest,
    ::testing::Values(
        TypeCase{"Missing", [](PreferenceStore&) {}, false, -5, "dflt", false},
        TypeCase{"Int", [](PreferenceStore& s) { s.SetInt("k", 7); }, true, 7, "dflt", false},
        TypeCase{"IntZero", [](PreferenceStore& s) { s.SetInt("k", 0); }, true, 0, "dflt", false},
        TypeCase{"IntMin", [](PreferenceStore& s) { s.SetInt("k", INT_MIN); }, true, INT_MIN,
                 "dflt", false},
        TypeCase{"IntMax", [](PreferenceStore& s) { s.SetInt("k", INT_MAX); }, true, INT_MAX,
                 "dflt", false},
        TypeCase{"DigitsStringIsNotAnInt", [](PreferenceStore& s) { s.SetString("k", "7"); }, true,
                 -5, "7", true},
        TypeCase{"EmptyStringIsStored", [](PreferenceStore& s) { s.SetString("k", ""); }, true, -5,
                 "", true},
        TypeCase{"GeezText", [](PreferenceStore& s) { s.SetString("k", "፲፪ ቁጥር"); }, true, -5,
                 "፲፪ ቁጥር", true},
        TypeCase{"StringReplacedByInt",
                 [](PreferenceStore& s) {
                     s.SetString("k", "x");
                     s.SetInt("k", 3);
                 },
                 true, 3, "dflt", false},
        TypeCase{"IntReplacedByString",
                 [](PreferenceStore& s) {
                     s.SetInt("k", 3);
                     s.SetString("k", "3");
                 },
                 true, -5, "3", true},
        TypeCase{"Deleted",
                 [](PreferenceStore& s) {
                     s.SetInt("k", 3);
                     s.DeleteKey("k");
                 },
                 false, -5, "dflt", false}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Persistence.

TEST_F(PreferenceStoreTest, WritesReachTheFileWithoutSaveOrClose) {
    // This store stays open until the end of the test, so the second one cannot owe its values to
    // work done at closing.
    PreferenceStore game(log_);
    ASSERT_TRUE(game.Open(file_));
    EXPECT_TRUE(game.IsPersistent());
    game.SetInt("best", 1234);
    game.SetString("lang", "am");

    // As if the game crashed now: a second reader must already see both.
    PreferenceStore other(log_);
    ASSERT_TRUE(other.Open(file_));
    EXPECT_EQ(other.GetInt("best"), 1234);
    EXPECT_EQ(other.GetString("lang"), "am");
}

// Covers overwriting, repeating a value, and deleting both an existing key and an unknown one.
// Deleting an unknown key must not count as an error.
TEST_F(PreferenceStoreTest, ChangesAndDeletesSurviveReopen) {
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("best", 10);
        store.SetInt("best", 20);
        store.SetInt("best", 20);  // unchanged: may skip the disk, must not lose it
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        store.DeleteKey("never-there");
        store.Save();
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("best"), 20);
    EXPECT_FALSE(store.HasKey("gone"));
    // Only "best" is left: neither the deleted key nor the unknown one may leave an entry behind.
    EXPECT_EQ(store.All().size(), 1u);
    EXPECT_EQ(log_.ErrorCount(), 0u);
}

// The order is that of raw bytes, not of a language: "B" (0x42) comes before "a" (0x61), and "a"
// before "a.b" because a prefix sorts first. Integers come out as decimal text, so -3 is listed as
// "-3".
TEST_F(PreferenceStoreTest, AllIsSortedByKeyBytes) {
    PreferenceStore store(log_);
    store.OpenInMemory();
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("ፊደል", "geez");  // UTF-8 lead byte 0xE1 sorts after ASCII
    store.SetInt("b", -3);
    store.SetInt("B", 1);
    store.SetString("a", "x");
    store.SetInt("a.b", 2);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"B", "1"}, {"a", "x"}, {"a.b", "2"}, {"b", "-3"}, {"ፊደል", "geez"}};
    EXPECT_EQ(store.All(), expected);
}

// Text that means something to SQL or to a format string must be stored as plain data, both as key
// and as value. Reading "best" back after reopening also shows that the table is still there.
TEST_F(PreferenceStoreTest, QuotesAndSqlInKeysAndValuesRoundTrip) {
    const std::string nasty = "'); DROP TABLE prefs; --";
    const std::string quoted = "it's \"quoted\" ?1 %s \\";
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetString(nasty, nasty);
        store.SetString(quoted, quoted);
        store.SetInt("best", 5);
    }
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetString(nasty), nasty);
    EXPECT_EQ(store.GetString(quoted), quoted);
    EXPECT_EQ(store.GetInt("best"), 5);
    store.DeleteKey(nasty);
    EXPECT_EQ(log_.ErrorCount(), 0u);
}

// ---- Bad outside input.

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceDamageTest : public PreferenceStoreTest,
                             public ::testing::WithParamInterface<DamageCase> {};

// Open must still succeed on a damaged file: it moves the file and its journal aside unchanged,
// starts an empty one at the old path and logs one error naming both paths.
TEST_P(PreferenceDamageTest, DamagedFileIsMovedAsideIntact) {
    fs::create_directories(file_.parent_path());
    GetParam().damage(file_);
    const std::string original = ReadBytes(file_);
    // ReadBytes gives an empty string for a missing file, so without this check a case that wrote
    // nothing could go unnoticed.
    ASSERT_FALSE(original.empty());
    const std::string journal = "unfinished journal that belongs to the damaged file";
    // Written after the damage on purpose: some cases build their file through SQLite, which would
    // itself act on a -wal file lying beside the database.
    WriteBytes(file_.string() + "-wal", journal);

    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.IsPersistent());
    // Some of the damaged files mention "best", with 1234 as text or 5 in a table of another
    // shape. The default shows that no value is picked out of them.
    EXPECT_EQ(store.GetInt("best", -1), -1);

    const std::vector<fs::path> aside = AsideFiles(file_.parent_path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    // The journal must keep the name of its database plus "-wal", or the two could no longer be
    // opened together.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), journal);
    ASSERT_EQ(log_.ErrorCount(), 1u);
    const std::string& line = FirstError(log_);
    // The space matters: the new name starts with the old path, as in "prefs.db.damaged-", so a
    // search for the bare path would also match a message that gives only the new one.
    EXPECT_NE(line.find(file_.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    // The fresh file works.
    store.SetInt("best", 99);
    PreferenceStore reader(log_);
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.GetInt("best"), 99);
    // Still one error: the reader found a sound file and had nothing to move or report.
    EXPECT_EQ(log_.ErrorCount(), 1u);
}

// The first two cases are not SQLite files at all. The next three are valid databases that do not
// belong to the store: a prefs table with other columns, no prefs table, and the right prefs table
// next to a foreign one. The last has a readable header but a table definition that cannot be
// parsed, so the trouble shows only when the schema is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferenceDamageTest,
    ::testing::Values(
        DamageCase{"TextFile",
                   [](const fs::path& f) {
                       WriteBytes(f,
                                  "best=1234\nthis is not a database at all, just some text "
                                  "that is long enough to fill a header and more.\n");
                   }},
        DamageCase{"RandomBytes",
                   [](const fs::path& f) {
                       // A constant seed, so that a failure can be repeated.
                       Random random(42);
                       std::string bytes(8192, '\0');
                       for (char& b : bytes) {
                           b = static_cast<char>(random.Next());
                       }
                       WriteBytes(f, bytes);
                   }},
        DamageCase{"WrongTableShape",
                   [](const fs::path& f) {
                       RawSql(f,
                              "CREATE TABLE prefs(name TEXT, value BLOB);"
                              "INSERT INTO prefs VALUES('best', 5);");
                   }},
        DamageCase{"UnrelatedDatabase",
                   [](const fs::path& f) {
                       RawSql(f,
                              "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL);"
                              "INSERT INTO invoices VALUES(1, 9.5);");
                   }},
        DamageCase{"PrefsBesideAnUnrelatedTable",
                   [](const fs::path& f) {
                       RawSql(f,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                              "NOT NULL, ivalue INTEGER, svalue TEXT);"
                              "CREATE TABLE accounts(name TEXT, password TEXT);");
                   }},
        DamageCase{"DamagedSchema",
                   [](const fs::path& f) {
                       RawSql(f,
                              "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                              "NOT NULL, ivalue INTEGER, svalue TEXT);"
                              "PRAGMA writable_schema=ON;"
                              "UPDATE sqlite_schema SET sql='garbage' WHERE name='prefs';");
                   }}),
    [](const auto& param) { return std::string(param.param.name); });

// The second round writes over the healthy file that the first round left at the same path. Both
// moves happen within moments, so the new names must differ even then.
TEST_F(PreferenceStoreTest, SecondDamageDoesNotOverwriteTheFirstAside) {
    fs::create_directories(file_.parent_path());
    for (const char* text : {"first broken file", "second broken file"}) {
        // The padding brings the text past the 100 bytes of an SQLite header, so it is judged by
        // its content and not as a file cut short.
        WriteBytes(file_, std::string(text) + std::string(200, '#'));
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
    }
    std::vector<std::string> contents;
    for (const fs::path& aside : AsideFiles(file_.parent_path())) {
        // Five letters are enough to tell the two apart: "first" and "secon". They are sorted
        // below because the folder is listed in no fixed order.
        contents.push_back(ReadBytes(aside).substr(0, 5));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "secon"}));
    EXPECT_EQ(log_.ErrorCount(), 2u);
}

// Open returns false here, yet the store stays usable: sets, deletes and Save work on memory and
// add no errors to the one from Open.
TEST_F(PreferenceStoreTest, UnwritableFolderFallsBackToMemory) {
    // A regular file in the middle of the path makes creating the folder fail for any user, while
    // permission bits would not stop a test run as root.
    WriteBytes(dir_ / "blocker", "a regular file where a folder should be");
    PreferenceStore store(log_);
    EXPECT_FALSE(store.Open(dir_ / "blocker" / "saves" / "prefs.db"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log_.ErrorCount(), 1u);

    store.SetInt("best", 42);
    store.SetString("lang", "ti");
    store.Save();
    EXPECT_EQ(store.GetInt("best"), 42);
    EXPECT_EQ(store.GetString("lang"), "ti");
    store.DeleteKey("lang");
    EXPECT_FALSE(store.HasKey("lang"));
    EXPECT_EQ(log_.ErrorCount(), 1u);
}

// One unusable row must not cost the player the rest: "best" still loads, the bad keys count as
// missing, and a single line reports how many were skipped.
TEST_F(PreferenceStoreTest, BadRowsAreSkippedWithOneLine) {
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("best", 77);
    }
    // The columns are key, kind, ivalue and svalue, with kind 1 for an integer and 2 for a string.
    // The rows have an unknown kind, an integer without a value, a string without text, and
    // 1099511627776 (2 to the power of 40), which does not fit in a 32-bit int.
    RawSql(file_,
           "INSERT INTO prefs VALUES('badkind', 9, 1, 'x');"
           "INSERT INTO prefs VALUES('nullint', 1, NULL, NULL);"
           "INSERT INTO prefs VALUES('nulltext', 2, 5, NULL);"
           "INSERT INTO prefs VALUES('huge', 1, 1099511627776, NULL);");
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("best"), 77);
    for (const char* key : {"badkind", "nullint", "nulltext", "huge"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
    EXPECT_EQ(log_.ErrorCount(), 1u);
    EXPECT_EQ(log_.Count("skipped 4"), 1u);

    // A bad row is simply overwritten by the next set.
    store.SetInt("huge", 1);
    PreferenceStore reader(log_);
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.GetInt("huge"), 1);
}

// Four failing calls give one error line, and memory follows the calls as if they had worked.
// Unlike a failed Open, this does not turn the store into a memory-only one.
TEST_F(PreferenceStoreTest, FailingWritesLogOnceAndKeepValues) {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    RawSql(file_, "DROP TABLE prefs;");  // every write from now on fails
    store.SetInt("best", 1);
    store.SetInt("best", 2);
    store.SetString("lang", "am");
    store.DeleteKey("lang");
    EXPECT_EQ(log_.ErrorCount(), 1u);
    EXPECT_EQ(store.GetInt("best"), 2);
    EXPECT_TRUE(store.IsPersistent());
}

// ---- Two copies of the game on one file.

TEST_F(PreferenceStoreTest, TwoCopiesCountAndRaiseWithoutLosingEachOthersWrites) {
    PreferenceStore first(log_);
    PreferenceStore second(log_);
    ASSERT_TRUE(first.Open(file_));
    ASSERT_TRUE(second.Open(file_));
    // The calls alternate so that each copy's memory is out of date at nearly every step. If a
    // copy added to its own remembered value and wrote that, the file would end at 500 instead of
    // 1000.
    for (int i = 0; i < 500; ++i) {
        first.AddInt("GAMECOUNT", 1);
        second.AddInt("GAMECOUNT", 1);
    }
    // Adding 0 changes nothing but returns the total held in the file, including what the other
    // copy added.
    EXPECT_EQ(first.AddInt("GAMECOUNT", 0), 1000);
    // Each copy's memory is stale until it asks the file.
    first.RaiseInt("HIGHSCORE", 9576);
    EXPECT_EQ(second.GetInt("HIGHSCORE"), 0);
    EXPECT_EQ(second.ReadInt("HIGHSCORE"), 9576);
    // The lower best never overwrites the higher, and the raiser learns the higher one.
    EXPECT_EQ(second.RaiseInt("HIGHSCORE", 8332), 9576);
    EXPECT_EQ(first.RaiseInt("HIGHSCORE", 9000), 9576);
    EXPECT_EQ(second.RaiseInt("HIGHSCORE", 9600), 9600);
    EXPECT_EQ(first.ReadInt("HIGHSCORE"), 9600);
    // A key the other copy deleted is gone from memory once it is read again.
    first.SetInt("gone", 1);
    EXPECT_EQ(second.ReadInt("gone", -1), 1);
    first.DeleteKey("gone");
    EXPECT_EQ(second.ReadInt("gone", -1), -1);
    EXPECT_FALSE(second.HasKey("gone"));
    EXPECT_EQ(log_.ErrorCount(), 0u);
}

// One counter change: "before" prepares the key "k", "change" makes the call and passes on its
// result, and "expected" must match that result, the value in memory and the value in the file.
struct CounterCase {
    const char* name;
    std::function<void(PreferenceStore&)> before;
    std::function<int(PreferenceStore&)> change;
    int expected;
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceCounterTest : public PreferenceStoreTest,
                              public ::testing::WithParamInterface<CounterCase> {};

// Counters stop at the ends of the int range, in the file and in a store with no file.
TEST_P(PreferenceCounterTest, CountersSaturateAndReplaceNonIntegers) {
    const CounterCase& c = GetParam();
    PreferenceStore onDisk(log_);
    ASSERT_TRUE(onDisk.Open(file_));
    // Left without any Open call on purpose: a new store must already work from memory, with the
    // same counting rules.
    PreferenceStore inMemory(log_);
    for (PreferenceStore* store : {&onDisk, &inMemory}) {
        c.before(*store);
        EXPECT_EQ(c.change(*store), c.expected) << (store == &onDisk ? "file" : "memory");
        EXPECT_EQ(store->GetInt("k"), c.expected);
    }
    PreferenceStore reader(log_);
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.GetInt("k"), c.expected);
}

// Adding treats a missing key or a string as 0, so the string "7" plus 2 gives 2, not 9. Raising
// does not start from 0: a missing key raised to -4 becomes -4. Near the top, INT_MAX - 1 plus 5
// stops at INT_MAX instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Counters, PreferenceCounterTest,
    ::testing::Values(CounterCase{"AddToMissing", [](PreferenceStore&) {},
                                  [](PreferenceStore& s) { return s.AddInt("k", 3); }, 3},
                      CounterCase{"AddAtTheTop", [](PreferenceStore& s) { s.SetInt("k", INT_MAX); },
                                  [](PreferenceStore& s) { return s.AddInt("k", 1); }, INT_MAX},
                      CounterCase{"AddNearTheTop",
                                  [](PreferenceStore& s) { s.SetInt("k", INT_MAX - 1); },
                                  [](PreferenceStore& s) { return s.AddInt("k", 5); }, INT_MAX},
                      CounterCase{"SubtractAtTheBottom",
                                  [](PreferenceStore& s) { s.SetInt("k", INT_MIN); },
                                  [](PreferenceStore& s) { return s.AddInt("k", -1); }, INT_MIN},
                      CounterCase{"AddToAString", [](PreferenceStore& s) { s.SetString("k", "7"); },
                                  [](PreferenceStore& s) { return s.AddInt("k", 2); }, 2},
                      CounterCase{"RaiseMissing", [](PreferenceStore&) {},
                                  [](PreferenceStore& s) { return s.RaiseInt("k", -4); }, -4},
                      CounterCase{"RaiseLower", [](PreferenceStore& s) { s.SetInt("k", 50); },
                                  [](PreferenceStore& s) { return s.RaiseInt("k", 40); }, 50},
                      CounterCase{"RaiseAString", [](PreferenceStore& s) { s.SetString("k", "x"); },
                                  [](PreferenceStore& s) { return s.RaiseInt("k", 40); }, 40}),
    [](const auto& param) { return std::string(param.param.name); });

// Another program holds the write lock: writes come back at once and wait in memory; they land
// at a later retry, in their order, and the message says so once.
TEST_F(PreferenceStoreTest, BusyFileWritesWaitAndLandLater) {
    PreferenceStore store(log_);
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("GAMECOUNT", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
    // COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.AddInt("GAMECOUNT", 1);
    store.AddInt("GAMECOUNT", 1);
    store.RaiseInt("HIGHSCORE", 500);
    store.SetString("lang", "amh");
    store.SetString("lang", "eng");
    // Five calls but three waiting writes, as they are gathered by key: the two additions become
    // one of 2, and "eng" replaces "amh".
    EXPECT_EQ(store.PendingWrites(), 3u);
    EXPECT_EQ(store.GetInt("GAMECOUNT"), 12);
    EXPECT_EQ(log_.ErrorCount(), 1u);
    EXPECT_NE(FirstError(log_).find("busy"), std::string::npos) << FirstError(log_);
    const auto now = std::chrono::steady_clock::now();
    // The time is passed in, so the test needs no sleeping. This try fails but still counts as the
    // latest one, which is why the call with the earlier time below does nothing.
    store.RetryPending(now + std::chrono::seconds(1));  // still locked: nothing lands
    EXPECT_EQ(store.PendingWrites(), 3u);

    // The other program adds to the counter meanwhile; neither addition is lost.
    ASSERT_EQ(
        sqlite3_exec(other, "UPDATE prefs SET ivalue = ivalue + 5 WHERE key = 'GAMECOUNT'; COMMIT",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    store.RetryPending(now);  // too soon after the last try
    EXPECT_EQ(store.PendingWrites(), 3u);
    store.RetryPending(now + std::chrono::seconds(2));
    EXPECT_EQ(store.PendingWrites(), 0u);
    // The file held 10, the other program made it 15, and the waiting addition of 2 gives 17.
    // Writing the remembered 12 instead would have lost the 5. Memory takes over the new total as
    // well.
    EXPECT_EQ(store.GetInt("GAMECOUNT"), 17);
    EXPECT_EQ(log_.ErrorCount(), 1u);

    PreferenceStore reader(log_);
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.GetInt("GAMECOUNT"), 17);
    EXPECT_EQ(reader.GetInt("HIGHSCORE"), 500);
    EXPECT_EQ(reader.GetString("lang"), "eng");
}

// Writes still waiting when the store closes get one last try, which may wait for the lock.
TEST_F(PreferenceStoreTest, WaitingWritesAreSavedWhenTheStoreCloses) {
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.RaiseInt("HIGHSCORE", 777);
        EXPECT_EQ(store.PendingWrites(), 1u);
        // The lock is released without any call to RetryPending, so only the closing of the store
        // at the end of this block can save the value.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    PreferenceStore reader(log_);
    ASSERT_TRUE(reader.Open(file_));
    EXPECT_EQ(reader.GetInt("HIGHSCORE"), 777);
}

// Held by another program past the last wait at close: the changes are kept beside the store
// and merged at the next start by the same rules (the other program's addition is not lost).
TEST_F(PreferenceStoreTest, ChangesHeldPastTheLastWaitAreKeptForTheNextStart) {
    // Declared outside the block because the lock must outlast the store.
    sqlite3* other = nullptr;
    {
        PreferenceStore store(log_);
        ASSERT_TRUE(store.Open(file_));
        store.SetInt("GAMECOUNT", 10);
        store.SetInt("HIGHSCORE", 3318);
        store.SetString("gone", "soon");
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.AddInt("GAMECOUNT", 1);
        store.RaiseInt("HIGHSCORE", 5144);
        store.SetString("lang", "amh");
        store.DeleteKey("gone");
        // One waiting change for each of the four keys; the deletion waits like the others.
        EXPECT_EQ(store.PendingWrites(), 4u);
    }
    EXPECT_NE(log_.Lines().back().text.find("kept them in"), std::string::npos)
        << log_.Lines().back().text;
    ASSERT_EQ(
        sqlite3_exec(other, "UPDATE prefs SET ivalue = ivalue + 5 WHERE key = 'GAMECOUNT'; COMMIT",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    const fs::path kept = file_.string() + ".pending";
    EXPECT_TRUE(fs::exists(kept));

    PreferenceStore next(log_);
    ASSERT_TRUE(next.Open(file_));
    // The file went from 10 to 15, and the kept addition of 1 makes 16. Had the total of 11 been
    // kept instead, the other program's 5 would be lost.
    EXPECT_EQ(next.GetInt("GAMECOUNT"), 16);
    EXPECT_EQ(next.GetInt("HIGHSCORE"), 5144);
    EXPECT_EQ(next.GetString("lang"), "amh");
    EXPECT_FALSE(next.HasKey("gone"));
    EXPECT_FALSE(fs::exists(kept)) << "merged once, then gone";
    PreferenceStore again(log_);
    ASSERT_TRUE(again.Open(file_));
    // Merging a second time would give 17.
    EXPECT_EQ(again.GetInt("GAMECOUNT"), 16) << "never merged twice";
}

// ---- A cached read sees every kind of change, including what another copy wrote.

struct CachedCase {
    const char* name;
    std::function<void(PreferenceStore& mine, PreferenceStore& other, const fs::path& file)> change;
    int expected;  // what the cached read of "k" (default -1) gives after the change
};

void PrintTo(const CachedCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceCachedTest : public PreferenceStoreTest,
                             public ::testing::WithParamInterface<CachedCase> {};

TEST_P(PreferenceCachedTest, CachedReadFollowsTheStore) {
    PreferenceStore mine(log_);
    PreferenceStore other(log_);
    ASSERT_TRUE(mine.Open(file_));
    ASSERT_TRUE(other.Open(file_));
    mine.SetInt("k", 5);
    const CachedPreference cached("k", -1);
    // This first read fills the cache. Without it, the read after the change would be the first
    // one and could not show a stale value.
    ASSERT_EQ(cached.Get(mine), 5);
    GetParam().change(mine, other, file_);
    EXPECT_EQ(cached.Get(mine), GetParam().expected);
    // The cached read must agree with a plain one, default included.
    EXPECT_EQ(cached.Get(mine), mine.GetInt("k", -1));
}

// "k" starts at 5. A string gives the default -1, as with GetInt, and a change to another key must
// leave 5. Where the other copy writes, the new value counts once this store has met it through
// ReadInt, AddInt or Open: 5 plus the other's 10 plus 1 gives 16.
INSTANTIATE_TEST_SUITE_P(
    Changes, PreferenceCachedTest,
    ::testing::Values(
        CachedCase{"SetInt",
                   [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.SetInt("k", 7); },
                   7},
        CachedCase{
            "SetString",
            [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.SetString("k", "7"); },
            -1},
        CachedCase{"DeleteKey",
                   [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.DeleteKey("k"); },
                   -1},
        CachedCase{"AddInt",
                   [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.AddInt("k", 2); },
                   7},
        CachedCase{
            "RaiseInt",
            [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.RaiseInt("k", 9); }, 9},
        CachedCase{"OtherKey",
                   [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.SetInt("j", 1); },
                   5},
        CachedCase{"ReadIntOfTheOtherCopy",
                   [](PreferenceStore& p, PreferenceStore& o, const fs::path&) {
                       o.SetInt("k", 11);
                       p.ReadInt("k");
                   },
                   11},
        CachedCase{"AddIntSeesTheOtherCopy",
                   [](PreferenceStore& p, PreferenceStore& o, const fs::path&) {
                       o.AddInt("k", 10);
                       p.AddInt("k", 1);
                   },
                   16},
        CachedCase{"OpenInMemory",
                   [](PreferenceStore& p, PreferenceStore&, const fs::path&) { p.OpenInMemory(); },
                   -1},
        CachedCase{"Reopen",
                   [](PreferenceStore& p, PreferenceStore& o, const fs::path& file) {
                       o.SetInt("k", 3);
                       p.Open(file);
                   },
                   3}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
