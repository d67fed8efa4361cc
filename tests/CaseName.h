#pragma once
// Test names for table cases: a case's readable name made into a test name ("a move left"
// becomes "AMoveLeft"), since test names take letters, digits and underscores only.

#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

inline std::string CaseName(std::string_view text) {
    std::string name;
    bool upper = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(u)) : c;
        upper = false;
    }
    return name.empty() ? std::string("Unnamed") : name;
}

// A number in a test name: "Minus3" for -3.
inline std::string NumberName(long long value) {
    return value < 0 ? "Minus" + std::to_string(-(value + 1) + 1ull) : std::to_string(value);
}

}  // namespace testnames
