#pragma once
// The game's bundled files (language tables and the like), read from one assets folder.
//
// Paths are always relative to that folder. Anything that could reach outside it is refused
// with one error line: an absolute path, "..", a backslash, a NUL, or a link that leads out.
// An empty folder path means the game runs without assets: every load then fails, logged.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Log;

class Resources {
  public:
    Resources() = default;
    explicit Resources(std::filesystem::path assetsFolder);

    const std::filesystem::path& folder() const { return folder_; }

    // Far above any of our own text files (the language tables are a few kilobytes).
    static constexpr std::uintmax_t kMaxTextBytes = 1 << 20;

    // The whole file as bytes, or nothing (with one error line) when it is refused, missing,
    // unreadable or larger than `maxBytes`. A file is read once: later loads of it, unchanged
    // (same size and time), come from memory, so a scene reload costs no reading.
    std::optional<std::string> LoadText(std::string_view path, Log& log,
                                        std::uintmax_t maxBytes = kMaxTextBytes) const;
    // True for an allowed path naming a regular file in the folder. Says nothing to the log.
    bool Exists(std::string_view path) const;

  private:
    // Why `path` may not be used, or empty when it may.
    static std::string RefusalReason(std::string_view path);
    // The file's place on disk once links are followed, or nothing when it lies outside.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    struct Cached {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written;
        std::string text;
    };

    std::filesystem::path folder_;
    mutable std::map<std::filesystem::path, Cached> cache_;
};

}  // namespace engine
