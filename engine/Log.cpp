/*
 * Sends lines to stderr and to a bounded list in memory, which the counts search.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    if (echo_ && level >= echoLevel_) {
        // The length is passed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s: %.*s\n", level == LogLevel::Error ? "error" : "info",
                     static_cast<int>(text.size()), text.data());
    }
    if (lines_.size() == kMaxLines) {
        lines_.pop_front();
    }
    lines_.push_back({level, std::string(text)});
}

std::size_t Log::Count(std::string_view needle) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const LogLine& l) { return l.text.find(needle) != std::string::npos; }));
}

std::size_t Log::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace engine
