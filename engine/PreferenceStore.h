#pragma once
// The player's preferences and best score, kept in a small SQLite file.
//
// Reads come from memory (screens read keys every frame), writes go straight through to the
// file so a crash never loses a best score. A damaged file is moved aside rather than deleted,
// and when the file cannot be used at all the store keeps working in memory for this run.
//
// Two copies of the game may share one file. Counters and the best score therefore change
// inside the database in one statement (AddInt, RaiseInt), never by writing back a copy from
// memory, and ReadInt fetches what the other copy wrote. A write that finds the file busy
// never waits: it is kept and retried once a frame (RetryPending) until it lands. What still
// cannot be written when the store closes is kept in `prefs.db.pending` and merged at the next
// open. A file that can be read but not written (a full disk, a read-only folder) is read, and
// the store goes on in memory.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/StoreFile.h"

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
    // Adds `delta` to the stored integer (0 when missing or not an integer) in the file itself,
    // saturating at the int range, and returns the new value.
    int AddInt(std::string_view key, int delta);
    // Raises the stored integer to at least `value` in the file itself; returns the result,
    // which is higher than `value` when another copy stored more.
    int RaiseInt(std::string_view key, int value);
    // The integer as the file holds it now (another copy may have changed it); the value in
    // memory when the file cannot be read or this copy still has a change of it waiting.
    int ReadInt(std::string_view key, int defaultValue = 0);
    // Tries again the writes that found the file busy or failing, at most every 100 ms of `now`;
    // the engine calls it once a frame and it costs nothing while none waits.
    static constexpr int kRetryMilliseconds = 100;
    static constexpr double kRetrySeconds = kRetryMilliseconds / 1000.0;
    void RetryPending(std::chrono::steady_clock::time_point now);
    void RetryPending();  // reads the clock only when a write waits

    std::size_t PendingWrites() const { return pending_.size(); }
    void DeleteKey(std::string_view key);
    // Writes already went through; this makes sure everything is on disk (checkpoint).
    void Save();
    // Every stored preference as (key, value-as-text), sorted by key (byte order).
    std::vector<std::pair<std::string, std::string>> All() const;
    // Bumped by every change to what the store holds, so a reader can keep a value until then.
    std::uint64_t version() const { return version_; }

  private:
    using Value = std::variant<int, std::string>;

    // A write still to be made: the key's value in memory (Set), its removal (Erase), or an
    // addition or a raise made inside the file.
    struct Pending {
        enum class Op { Set, Erase, Add, Raise };
        Op op = Op::Set;
        int number = 0;  // the addition's delta, or the raise's value
    };

    // Lets the map be searched with a string_view, so a read allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };

    using OpenResult = StoreOpenResult;
    using OpenOutcome = StoreOpenOutcome;

    OpenOutcome TryOpen(const std::filesystem::path& file);
    OpenOutcome OpenSteps(const std::filesystem::path& file);
    OpenOutcome DatabaseFailure(std::string_view what) const;
    bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside,
                   std::string& why) const;
    void Close();

    bool Exec(const char* sql);
    bool QueryText(const char* sql, std::string& out);
    bool QueryInt(const char* sql, int& out);
    bool LoadRows();
    bool PrepareWrites();

    void Put(std::string_view key, Value value);
    void Submit(std::string_view key, Pending write);
    Pending Merge(std::string_view key, const Pending& older, const Pending& newer) const;
    int TryWrite(std::string_view key, const Pending& write);
    int WriteRow(std::string_view key, const Value& value);
    int RunCounter(sqlite3_stmt* statement, std::string_view key, int number);
    int Step(sqlite3_stmt* statement, int bindResult);
    void ReportFailure(int code, std::string_view key);
    void ReportRecovery();
    void RetryNow(std::chrono::steady_clock::time_point now);
    void FlushBeforeClose();
    void KeepPending();
    void MergeKept();
    void RemoveKeptFile();
    bool ReadWithoutWriting(const std::filesystem::path& file);
    bool ReadOnlySteps(const std::string& uri);

    Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* raise_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::filesystem::path file_;
    bool writeFailing_ = false;
    bool busyReported_ = false;
    bool keptFileLeft_ = false;  // kept changes merged at open, not all written yet
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
    std::uint64_t version_ = 1;
    std::map<std::string, Pending, std::less<>> pending_;
    std::chrono::steady_clock::time_point nextRetry_{};
};

// An integer preference read every frame: looked up by its key again only after the store
// changed, so the screens that read it in each frame pay a comparison, not a hash of the key.
class CachedPreference {
  public:
    CachedPreference(std::string key, int defaultValue)
        : key_(std::move(key)), default_(defaultValue) {}
    int Get(const PreferenceStore& prefs) const {
        if (&prefs != store_ || prefs.version() != version_) {
            store_ = &prefs;
            version_ = prefs.version();
            value_ = prefs.GetInt(key_, default_);
        }
        return value_;
    }

  private:
    std::string key_;
    int default_;
    mutable const PreferenceStore* store_ = nullptr;
    mutable std::uint64_t version_ = 0;
    mutable int value_ = 0;
};

}  // namespace engine
