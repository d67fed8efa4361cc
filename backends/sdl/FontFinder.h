#pragma once
// Finds, through fontconfig, a font that covers everything the game writes: the Ge'ez digit
// signs, the Ethiopic syllables of the Amharic words and Basic Latin. No font path is written
// into the game; the last font found is remembered in a small file so the next start can skip
// the font search.

#include <filesystem>
#include <optional>
#include <string>

namespace sdl {

struct FontSearch {
    std::optional<std::filesystem::path> font;
    std::string problem;  // why nothing was found
    bool fromMemory = false;
};

// The code points a font must have for the game.
const std::u32string& RequiredCodePoints();

// `remembered` is a file holding the path found last time (it may be missing or stale).
FontSearch FindGameFont(const std::filesystem::path& remembered);

// The Debian package that brings a suitable font.
inline constexpr const char* kFontPackage = "fonts-sil-abyssinica";

}  // namespace sdl
