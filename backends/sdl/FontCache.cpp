/*
 * Maps a font file, opens one face over those bytes and resets that face's size and outline on
 * demand. Load hands the mapping to a new cache and tries it by opening the face at 64 pixels, so
 * a cache it returns already has its face. HasGlyph goes through At as well, so both change the
 * same face.
 */
#include "backends/sdl/FontCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdl {

namespace {

struct Mapping {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    bool empty = false;
};

// The whole file mapped read-only; the descriptor is not kept. Mapped, not copied: the pages are
// the system's cached copy of the file, shared with every other program drawing with this font.
Mapping MapFile(const std::filesystem::path& file) {
    Mapping mapping;
    // Non-blocking, so a pipe put where the font should be cannot hold the start up.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return mapping;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        mapping.empty = info.st_size == 0;
        // mmap refuses a length of zero, so an empty file skips it and is reported by Load as
        // unusable rather than unreadable.
        void* bytes = mapping.empty ? MAP_FAILED
                                    : mmap(nullptr, static_cast<std::size_t>(info.st_size),
                                           PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED) {
            mapping.bytes = static_cast<const unsigned char*>(bytes);
            mapping.size = static_cast<std::size_t>(info.st_size);
        }
    }
    close(fd);
    return mapping;
}

}  // namespace

std::unique_ptr<FontCache> FontCache::Load(const std::filesystem::path& file,
                                           std::string& problem) {
    const Mapping mapping = MapFile(file);
    if (mapping.bytes == nullptr) {
        problem = mapping.empty ? "the font " + file.string() + " cannot be used"
                                : "cannot read the font " + file.string();
        return nullptr;
    }
    std::unique_ptr<FontCache> cache(new FontCache());
    // From here the cache owns the mapping, so the early return below unmaps it through the
    // destructor.
    cache->bytes_ = mapping.bytes;
    cache->size_ = mapping.size;
    if (cache->At(64) == nullptr) {
        problem = "the font " + file.string() + " cannot be used";
        return nullptr;
    }
    return cache;
}

FontCache::~FontCache() {
    // The face reads from the mapped bytes, so it is closed before they are unmapped.
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
    if (bytes_ != nullptr) {
        munmap(const_cast<unsigned char*>(bytes_), size_);
    }
}

TTF_Font* FontCache::At(int px, int outlinePx) {
    if (font_ == nullptr) {
        SDL_RWops* source = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
        // The 1 hands the stream to SDL_ttf, which closes it with the face or when opening fails;
        // the mapped bytes stay ours.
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

// Leaves the shared face at 64 pixels with no outline, so call At again before rendering with a
// pointer it gave earlier.
bool FontCache::HasGlyph(char32_t c) {
    TTF_Font* font = At(64);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

}  // namespace sdl
