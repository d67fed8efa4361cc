#pragma once
// How many games a scan or a soak plays. The sanitizer build runs many times slower, so there
// it plays fewer, still enough for what the test looks for; an environment variable asks for
// another count by hand (a long soak on a quiet machine, say).

#include <cstdlib>

#ifndef GEEZ_SANITIZED
#define GEEZ_SANITIZED 0
#endif

namespace testsoak {

inline constexpr bool kSanitized = GEEZ_SANITIZED != 0;

// `variable` when set to a positive count, else `full` (or `sanitized` in the sanitizer build).
inline int Games(const char* variable, int full, int sanitized) {
    const char* asked = std::getenv(variable);
    if (asked != nullptr && std::atoi(asked) > 0) {
        return std::atoi(asked);
    }
    return kSanitized ? sanitized : full;
}

}  // namespace testsoak
