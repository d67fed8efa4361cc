// The numeral converter takes any 32-bit number: its Ge'ez numerals and both number words are
// well-formed UTF-8, empty exactly for zero.

#include <cstdint>
#include <cstring>

#include "fuzz/FuzzCheck.h"
#include "game/numerals/GeezConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(std::int32_t)) {
        return 0;
    }
    std::int32_t n = 0;
    std::memcpy(&n, data, sizeof n);
    const std::string numeral = game::GeezConverter::ToNumber(n);
    const std::string english = game::GeezConverter::ToEnglish(n);
    const std::string amharic = game::GeezConverter::ToAmharic(n);
    fuzz::Check(fuzz::IsUtf8(numeral) && fuzz::IsUtf8(english) && fuzz::IsUtf8(amharic),
                "the converter writes UTF-8");
    fuzz::Check(numeral.empty() == (n == 0), "only zero has no numeral");
    return 0;
}
