// A stored language code becomes part of a file path only when it is plain ASCII letters: the
// check lets nothing through that could leave the language folder.

#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "game/screens/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    if (!game::LanguageFile::IsLanguageCode(code)) {
        return 0;
    }
    fuzz::Check(!code.empty(), "an empty code is refused");
    for (const char c : code) {
        fuzz::Check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'), "only ASCII letters pass");
    }
    return 0;
}
