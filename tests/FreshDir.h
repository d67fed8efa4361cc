#pragma once
// A new, empty folder of a test's own under the system's temporary folder; empty (and the test
// failed) when none could be made.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace testdirs {

inline std::filesystem::path FreshDir(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) {
        ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
        return {};
    }
    return made;
}

}  // namespace testdirs
