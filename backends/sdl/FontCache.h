#pragma once
// The game's font, mapped into memory once (drawing reads the pages the system keeps of the
// file, shared with every program using this font, not a copy of our own), and opened once:
// sizes and outlines are set on the one face as each text is rendered (rendered texts are kept
// by the drawer, so this happens only when a text changes).

#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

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
    const unsigned char* bytes_ = nullptr;  // the mapped file
    std::size_t size_ = 0;
    TTF_Font* font_ = nullptr;
    int px_ = 0;
    int outlinePx_ = 0;
};

}  // namespace sdl
