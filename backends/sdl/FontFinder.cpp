/*
 * Finds a font file for the game and stores its path for later starts. FindGameFont first takes
 * the path an earlier run stored, and runs Search only when that gives no regular file. Search has
 * two forms: under Emscripten it tries fixed places, elsewhere it loads fontconfig at run time and
 * takes the first font in its sorted list that covers the whole required set. Coverage is checked
 * only in the fontconfig search, not for a remembered or fixed path.
 */
#include "backends/sdl/FontFinder.h"

#ifndef __EMSCRIPTEN__
#include <SDL_loadso.h>
#include <fontconfig/fontconfig.h>
#endif

#include <fstream>

namespace sdl {

namespace {

// Some syllables appear more than once, which does no harm: a character set holds each one once,
// and Covers merely asks again.
std::u32string BuildRequired() {
    std::u32string points;
    for (char32_t c = 0x1369; c <= 0x137C; ++c) {
        points += c;  // the Ge'ez digit signs, ten to ten thousand
    }
    // The syllables of the group words and of the Amharic number words.
    points += U"ሚሊዮንቢመቶሺህአንድሁለትሦስትአራትአምስትስድስትሰባትስምንትዘጠኝአሥራሶኣሃያላሳርባሀምልማኒያና";
    // Printable ASCII, 0x20 to 0x7E: 95 points, with the delete character 0x7F left out.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        points += c;
    }
    return points;
}

std::optional<std::filesystem::path> Remembered(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // Only the first line counts. A file that cannot be opened, an empty file name and an empty
    // line all end here and lead to a search.
    if (!in || !std::getline(in, line) || line.empty()) {
        return std::nullopt;
    }
    std::error_code ec;
    // The font may have been removed since it was stored; this form answers false for that instead
    // of throwing.
    if (!std::filesystem::is_regular_file(line, ec)) {
        return std::nullopt;
    }
    return std::filesystem::path(line);
}

void Remember(const std::filesystem::path& file, const std::filesystem::path& font) {
    if (file.empty()) {
        return;  // no data folder to keep it in
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Truncating keeps a single path in the file, since Remembered reads no further than the first
    // line.
    std::ofstream out(file, std::ios::trunc);
    out << font.string() << '\n';  // only a cache: a failure here costs the next start 7 ms
}

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page packs the font into its own file system. Under node
// (the tests) the machine's own copy of the same font is used.
std::optional<std::filesystem::path> Search(std::string& problem) {
    const std::filesystem::path places[] = {"/assets/fonts/AbyssinicaSIL-Regular.ttf",
                                            "/usr/share/fonts/truetype/abyssinica/"
                                            "AbyssinicaSIL-Regular.ttf"};
    // The first place that holds a regular file wins, so the packed font goes before the machine's
    // own.
    for (const std::filesystem::path& place : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place, ec)) {
            return place;
        }
    }
    problem = "the page holds no font at " + places[0].string();
    return std::nullopt;
}
#else
// fontconfig is needed only for a search, and a search is made only when no font is
// remembered: it is loaded for that and let go after, so no other start maps it and its
// libraries.
class Fontconfig {
  public:
    Fontconfig() : library_(SDL_LoadObject(kLibrary)) {}
    // The function pointers lead into the library and are dead after this, so every fontconfig
    // object has to be freed before.
    ~Fontconfig() {
        if (library_ != nullptr) {
            SDL_UnloadObject(library_);
        }
    }
    Fontconfig(const Fontconfig&) = delete;
    Fontconfig& operator=(const Fontconfig&) = delete;

    // Empty when every function was found; else what is missing.
    std::string Problem() {
        if (library_ == nullptr) {
            return std::string("cannot load ") + kLibrary + ": " + SDL_GetError();
        }
        // The chain stops at the first function not found, so missing_ names that one and the
        // pointers after it stay null. Use the pointers only after this has returned an empty
        // string.
        const bool found =
            Find(init, "FcInit") && Find(fini, "FcFini") &&
            Find(charSetCreate, "FcCharSetCreate") && Find(charSetAddChar, "FcCharSetAddChar") &&
            Find(charSetHasChar, "FcCharSetHasChar") && Find(charSetDestroy, "FcCharSetDestroy") &&
            Find(patternCreate, "FcPatternCreate") &&
            Find(patternAddCharSet, "FcPatternAddCharSet") &&
            Find(patternGetCharSet, "FcPatternGetCharSet") &&
            Find(patternGetString, "FcPatternGetString") &&
            Find(patternDestroy, "FcPatternDestroy") &&
            Find(configSubstitute, "FcConfigSubstitute") &&
            Find(defaultSubstitute, "FcDefaultSubstitute") && Find(fontSort, "FcFontSort") &&
            Find(fontSetDestroy, "FcFontSetDestroy");
        return found ? std::string() : missing_;
    }

    // decltype takes each pointer's type from the fontconfig header, so only its declarations are
    // used and the program needs no link to the library.
    decltype(&FcInit) init = nullptr;
    decltype(&FcFini) fini = nullptr;
    decltype(&FcCharSetCreate) charSetCreate = nullptr;
    decltype(&FcCharSetAddChar) charSetAddChar = nullptr;
    decltype(&FcCharSetHasChar) charSetHasChar = nullptr;
    decltype(&FcCharSetDestroy) charSetDestroy = nullptr;
    decltype(&FcPatternCreate) patternCreate = nullptr;
    decltype(&FcPatternAddCharSet) patternAddCharSet = nullptr;
    decltype(&FcPatternGetCharSet) patternGetCharSet = nullptr;
    decltype(&FcPatternGetString) patternGetString = nullptr;
    decltype(&FcPatternDestroy) patternDestroy = nullptr;
    decltype(&FcConfigSubstitute) configSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
    decltype(&FcFontSort) fontSort = nullptr;
    decltype(&FcFontSetDestroy) fontSetDestroy = nullptr;

  private:
    static constexpr const char* kLibrary = "libfontconfig.so.1";

    template <typename Function>
    bool Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(SDL_LoadFunction(library_, name));
        if (function == nullptr) {
            missing_ = std::string(kLibrary) + " has no " + name;
        }
        return function != nullptr;
    }

    void* library_;
    std::string missing_;
};

// One missing code point refuses the font: one with Latin letters but no Ethiopic fails at the
// very first check, 0x1369.
bool Covers(Fontconfig& fc, FcCharSet* set) {
    for (char32_t c : RequiredCodePoints()) {
        if (!fc.charSetHasChar(set, static_cast<FcChar32>(c))) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> Search(std::string& problem) {
    // Lives to the end of the function, so on every return the library is unloaded after the last
    // call through it.
    Fontconfig fc;
    problem = fc.Problem();
    if (!problem.empty()) {
        return std::nullopt;
    }
    if (fc.init() == FcFalse) {
        problem = "fontconfig could not start";
        return std::nullopt;
    }
    FcCharSet* wanted = fc.charSetCreate();
    for (char32_t c : RequiredCodePoints()) {
        fc.charSetAddChar(wanted, static_cast<FcChar32>(c));
    }
    FcPattern* pattern = fc.patternCreate();
    fc.patternAddCharSet(pattern, FC_CHARSET, wanted);
    // fontSort expects both substitutions to have been made on the pattern: the configured rules
    // first, then defaults for what is still unset.
    fc.configSubstitute(nullptr, pattern, FcMatchPattern);
    fc.defaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed. Trimming drops fonts that add no characters to those
    // before them, which could lose one font that covers everything alone.
    FcFontSet* fonts = fc.fontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<std::filesystem::path> found;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcCharSet* set = nullptr;
        FcChar8* file = nullptr;
        // The order is only by closeness, so each font's own set is checked. set and file belong
        // to the font's pattern: they are not freed here, and the path is copied before the font
        // set goes.
        if (fc.patternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch &&
            fc.patternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            Covers(fc, set)) {
            found = std::filesystem::path(reinterpret_cast<const char*>(file));
        }
    }
    if (fonts != nullptr) {
        fc.fontSetDestroy(fonts);
    }
    fc.patternDestroy(pattern);
    fc.charSetDestroy(wanted);
    fc.fini();  // the search is done once; its caches need not stay in memory
    if (!found) {
        problem =
            "no installed font has the Ge'ez numerals, the Ethiopic syllables and Latin letters";
    }
    return found;
}
#endif

}  // namespace

const std::u32string& RequiredCodePoints() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::u32string points = BuildRequired();
    return points;
}

FontSearch FindGameFont(const std::filesystem::path& remembered) {
    FontSearch search;
    if (auto font = Remembered(remembered)) {
        search.font = font;
        search.fromMemory = true;
        return search;
    }
    search.font = Search(search.problem);
    // A failed search is not stored, so the next start searches again and can find a font
    // installed in between.
    if (search.font) {
        Remember(remembered, *search.font);
    }
    return search;
}

}  // namespace sdl
