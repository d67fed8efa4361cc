#include "backends/sdl/FontFinder.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <fstream>

namespace sdl {

namespace {

std::u32string BuildRequired() {
    std::u32string points;
    for (char32_t c = 0x1369; c <= 0x137C; ++c) {
        points += c;  // the Ge'ez digit signs, ten to ten thousand
    }
    // The syllables of the group words and of the Amharic number words.
    points += U"ሚሊዮንቢመቶሺህአንድሁለትሦስትአራትአምስትስድስትሰባትስምንትዘጠኝአሥራሶኣሃያላሳርባሀምልማኒያና";
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        points += c;
    }
    return points;
}

#ifndef __EMSCRIPTEN__
bool Covers(FcCharSet* set) {
    for (char32_t c : RequiredCodePoints()) {
        if (!FcCharSetHasChar(set, static_cast<FcChar32>(c))) {
            return false;
        }
    }
    return true;
}
#endif

std::optional<std::filesystem::path> Remembered(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) {
        return std::nullopt;
    }
    std::error_code ec;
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
std::optional<std::filesystem::path> Search(std::string& problem) {
    if (FcInit() == FcFalse) {
        problem = "fontconfig could not start";
        return std::nullopt;
    }
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t c : RequiredCodePoints()) {
        FcCharSetAddChar(wanted, static_cast<FcChar32>(c));
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<std::filesystem::path> found;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
        FcCharSet* set = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &set) == FcResultMatch &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            Covers(set)) {
            found = std::filesystem::path(reinterpret_cast<const char*>(file));
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    FcFini();  // the search is done once; its caches need not stay in memory
    if (!found) {
        problem =
            "no installed font has the Ge'ez numerals, the Ethiopic syllables and Latin letters";
    }
    return found;
}
#endif

}  // namespace

const std::u32string& RequiredCodePoints() {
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
    if (search.font) {
        Remember(remembered, *search.font);
    }
    return search;
}

}  // namespace sdl
