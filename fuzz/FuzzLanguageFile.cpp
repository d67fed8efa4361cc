// The language file reader takes any bytes: every label stays within the limits, no key holds
// a line break, and reading the same text again adds nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/screens/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, std::string> table;
    std::vector<std::string> problems;
    game::LanguageFile::Read(text, "Languages/fuzz", table, problems);
    for (const auto& [key, label] : table) {
        fuzz::Check(key.find('\n') == std::string::npos, "a key is within one line");
        fuzz::Check(label.size() <= game::LanguageFile::kMaxLabelBytes, "a label is cut to size");
        const auto lines = 1 + std::count(label.begin(), label.end(), '\n');
        fuzz::Check(static_cast<std::size_t>(lines) <= game::LanguageFile::kMaxLabelLines,
                    "a label is cut to its most lines");
    }
    const std::size_t entries = table.size();
    game::LanguageFile::Read(text, "Languages/fuzz", table, problems);
    fuzz::Check(table.size() == entries, "reading again adds nothing");
    return 0;
}
