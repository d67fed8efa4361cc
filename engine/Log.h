#pragma once
// The engine's log: information and error lines, echoed to stderr and kept in memory
// so that tests (and the game's own checks) can read what was said.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Echo to stderr (on by default); tests and the headless runner turn it off.
    void SetEcho(bool echo) { echo_ = echo; }
    // Only lines at or above this level reach stderr; all lines reach the sink.
    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }

    // The sink: the most recent lines, oldest first.
    const std::deque<LogLine>& Lines() const { return lines_; }
    std::size_t Count(std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    std::size_t ErrorCount() const;
    void Clear() { lines_.clear(); }

  private:
    static constexpr std::size_t kMaxLines = 4096;
    std::deque<LogLine> lines_;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Info;
};

}  // namespace engine
