#include "game/screens/LanguageFile.h"

#include <algorithm>

namespace game {

namespace {

// Lines end at "\r\n" or at a lone "\n"; blank lines are kept so line numbers stay true.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') {
            --length;
        }
        lines.push_back(text.substr(start, length));
        start = end + 1;
    }
    return lines;
}

constexpr std::size_t kMaxLabelBytes = LanguageFile::kMaxLabelBytes;
constexpr std::size_t kMaxLabelLines = LanguageFile::kMaxLabelLines;

// Where a label must end to stay within the limits: at most kMaxLabelBytes, never inside a
// UTF-8 sign, and before the line break that would start line kMaxLabelLines + 1.
std::size_t LabelEnd(std::string_view label) {
    std::size_t end = std::min(label.size(), kMaxLabelBytes);
    while (end < label.size() && end > 0 &&
           (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) {
        --end;
    }
    std::size_t lines = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (label[i] == '\n' && ++lines > kMaxLabelLines) {
            return i;
        }
    }
    return end;
}

// A backslash followed by n, written in the file, is a line break in the label. One pass over
// the text, whatever it holds.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool IsEntry(std::string_view line) {
    return !line.empty() && line.front() != '#' && line.find('=') != std::string_view::npos;
}

bool IsLettersOnly(std::string_view code) {
    // Plain ASCII letters, whatever the locale says a letter is.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

}  // namespace

bool LanguageFile::IsLanguageCode(std::string_view code) {
    return IsLettersOnly(code);
}

void LanguageFile::Read(std::string_view text, std::string_view path,
                        std::unordered_map<std::string, std::string>& table,
                        std::vector<std::string>& problems) {
    const std::vector<std::string_view> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!IsEntry(line)) {
            continue;
        }
        const std::size_t sign = line.find('=');
        std::string key(line.substr(0, sign));
        std::string label = WithLineBreaks(line.substr(sign + 1));
        const std::string where = std::string(path) + " line " + std::to_string(i + 1) + ": ";
        if (const std::size_t end = LabelEnd(label); end < label.size()) {
            problems.push_back(where + "the label of [" + key + "] is too long (" +
                               std::to_string(label.size()) + " bytes); showing its first " +
                               std::to_string(end) + " bytes");
            label.resize(end);
        }
        const auto [at, added] = table.try_emplace(key, std::move(label));
        if (!added) {
            problems.push_back(where + "the key [" + key +
                               "] is already defined; keeping the first");
        }
    }
}

}  // namespace game
