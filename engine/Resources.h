#pragma once
// The game's bundled files (language tables and the like), read from one assets folder.
//
// Paths are always relative to that folder. Anything that could reach outside it is refused
// with one error line: an absolute path, "..", a backslash, a NUL, or a link that leads out.
// An empty folder path means the game runs without assets: every load then fails, logged.

#include <filesystem>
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

    // The whole file as bytes, or nothing (with one error line) when it is refused, missing
    // or unreadable.
    std::optional<std::string> LoadText(std::string_view path, Log& log) const;
    // True for an allowed path naming a regular file in the folder. Says nothing to the log.
    bool Exists(std::string_view path) const;

  private:
    // Why `path` may not be used, or empty when it may.
    static std::string RefusalReason(std::string_view path);
    // The file's place on disk once links are followed, or nothing when it lies outside.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;

    std::filesystem::path folder_;
};

}  // namespace engine
