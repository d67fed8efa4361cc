/*
 * Keeps one open font face over bytes held in memory and changes its size and outline on request.
 * Load hands out a cache only after At has opened the face once; later calls reuse that face.
 */
#include "backends/sdl/FontCache.h"

#include <fstream>

namespace sdl {

std::unique_ptr<FontCache> FontCache::Load(const std::filesystem::path& file,
                                           std::string& problem) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::unique_ptr<FontCache> cache(new FontCache());
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size > 0) {
        cache->bytes_.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(cache->bytes_.data()),
                size);  // one read, not a byte at a time
    }
    if (!in.good()) {
        problem = "cannot read the font " + file.string();
        return nullptr;
    }
    if (cache->bytes_.empty() || cache->At(64) == nullptr) {
        problem = "the font " + file.string() + " cannot be used";
        return nullptr;
    }
    return cache;
}

FontCache::~FontCache() {
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
}

TTF_Font* FontCache::At(int px, int outlinePx) {
    if (font_ == nullptr) {
        // SDL reads from bytes_ without copying it, so the vector must stay unchanged while the
        // face is open; the destructor closes the face before the members go.
        SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        font_ = TTF_OpenFontRW(source, 1, px);
        px_ = px;
        if (font_ == nullptr) {
            return nullptr;
        }
    }
    if (px != px_ && TTF_SetFontSize(font_, px) == 0) {
        px_ = px;
    }
    if (outlinePx != outlinePx_) {
        TTF_SetFontOutline(font_, outlinePx);
        outlinePx_ = outlinePx;
    }
    return font_;
}

// This leaves the shared face at 64 pixels with no outline, so a caller holding the font must ask
// At again before rendering.
bool FontCache::HasGlyph(char32_t c) {
    TTF_Font* font = At(64);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

}  // namespace sdl
