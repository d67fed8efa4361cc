// The natural-order comparer orders any two or three texts consistently: a text ties with
// itself, swapping the two turns the answer round, and the order is transitive.

#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/board/AlphanumComparatorFast.h"

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Three texts, cut at the first two bytes 0xFF (never part of UTF-8).
    std::vector<std::string_view> texts;
    std::size_t start = 0;
    for (int k = 0; k < 2; ++k) {
        const std::size_t cut = input.find('\xFF', start);
        if (cut == std::string_view::npos) {
            break;
        }
        texts.push_back(input.substr(start, cut - start));
        start = cut + 1;
    }
    texts.push_back(input.substr(start));
    const game::AlphanumComparatorFast compare;
    for (std::string_view a : texts) {
        fuzz::Check(compare.Compare(a, a) == 0, "a text ties with itself");
        for (std::string_view b : texts) {
            fuzz::Check(Sign(compare.Compare(a, b)) == -Sign(compare.Compare(b, a)),
                        "swapping two texts turns the answer round");
        }
    }
    if (texts.size() == 3) {
        const auto& t = texts;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                for (int k = 0; k < 3; ++k) {
                    if (compare.Compare(t[i], t[j]) < 0 && compare.Compare(t[j], t[k]) < 0) {
                        fuzz::Check(compare.Compare(t[i], t[k]) < 0, "the order is transitive");
                    }
                }
            }
        }
    }
    return 0;
}
