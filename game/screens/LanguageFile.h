#pragma once
// How a language file reads, on its own (no engine): one entry per line, KEY=text. Lines end
// at "\r\n" or "\n" (a lone "\r" stays in the line). Lines without "=", and lines beginning
// with "#", are ignored. The key is everything before the first "=", the text everything
// after; nothing is trimmed. "\n" written in a text (a backslash and an n) becomes a line
// break. A key defined twice keeps its first text; a label past the limits is cut. Reading is
// one pass over the text, whatever it holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class LanguageFile {
  public:
    // The longest label the screens can show: the lesson on the info panel is about 1.6 kB in
    // 15 lines. A longer one (a broken or hostile file) is cut, so it cannot stall the drawing.
    static constexpr std::size_t kMaxLabelBytes = 4096;
    static constexpr std::size_t kMaxLabelLines = 64;

    // Adds the file's entries to `table` (keeping entries already there); each problem found
    // becomes one line in `problems`, naming `path` and the line.
    static void Read(std::string_view text, std::string_view path,
                     std::unordered_map<std::string, std::string>& table,
                     std::vector<std::string>& problems);
    // A stored language code may name a file only when it is plain ASCII letters: no path
    // signs, no dots, nothing empty.
    static bool IsLanguageCode(std::string_view code);
};

}  // namespace game
