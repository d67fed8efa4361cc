#pragma once
// The game's font, read into memory once so that drawing a numeral never touches the disk,
// and opened once: sizes and outlines are set on the one face as each text is rendered
// (rendered texts are kept by the drawer, so this happens only when a text changes).

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sdl {

class FontCache {
  public:
    // Reads the font file; nullptr with `problem` set when it cannot be read or used.
    static std::unique_ptr<FontCache> Load(const std::filesystem::path& file, std::string& problem);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font set to `px` pixels with an outline of `outlinePx` (0 for none).
    TTF_Font* At(int px, int outlinePx = 0);
    bool HasGlyph(char32_t c);

  private:
    FontCache() = default;
    std::vector<unsigned char> bytes_;
    TTF_Font* font_ = nullptr;
    int px_ = 0;
    int outlinePx_ = 0;
};

}  // namespace sdl
