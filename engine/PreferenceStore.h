#pragma once
// The player's preferences and best score, kept in a small SQLite file.
//
// Reads come from memory (screens read keys every frame), writes go straight through to the
// file so a crash never loses a best score. A damaged file is moved aside rather than deleted,
// and when the file cannot be used at all the store keeps working in memory for this run.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

class PreferenceStore {
  public:
    explicit PreferenceStore(Log& log);
    ~PreferenceStore();  // closes the database
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the store file `file`, creating its folder, and loads what it holds
    // (replacing anything held before). Returns true when backed by disk; false when it fell
    // back to memory only (folder not writable etc.: one clear error line).
    bool Open(const std::filesystem::path& file);
    void OpenInMemory();  // no file at all (tests, benchmarks)
    bool IsPersistent() const { return db_ != nullptr; }

    // The default when missing or not an integer (a string "7" is not the integer 7).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // The default when missing or not a string.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // nullptr when missing or not a string. Valid until the key is next set or deleted.
    const std::string* FindString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Writes already went through; this makes sure everything is on disk (checkpoint).
    void Save();
    // Every stored preference as (key, value-as-text), sorted by key (byte order).
    std::vector<std::pair<std::string, std::string>> All() const;

  private:
    using Value = std::variant<int, std::string>;

    // Lets the map be searched with a string_view, so a read allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    enum class OpenResult { Ok, Damaged, Unusable };
    struct OpenOutcome {
        OpenResult result = OpenResult::Ok;
        std::string reason;
    };
    enum class TableShape { Missing, Good, Wrong };

    OpenOutcome TryOpen(const std::filesystem::path& file);
    OpenOutcome OpenSteps(const std::filesystem::path& file);
    OpenOutcome DatabaseFailure(std::string_view what) const;
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
                   std::string& why) const;
    void Close();

    bool Exec(const char* sql);
    bool QueryText(const char* sql, std::string& out);
    bool QueryInt(const char* sql, int& out);
    bool ReadTableShape(TableShape& shape);
    bool LoadRows();
    bool PrepareWrites();

    void Put(std::string_view key, Value value);
    void WriteRow(std::string_view key, const Value& value);
    void WriteDelete(std::string_view key);
    void FinishWrite(sqlite3_stmt* statement, int bindResult, std::string_view key);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::filesystem::path file_;
    bool writeFailing_ = false;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
