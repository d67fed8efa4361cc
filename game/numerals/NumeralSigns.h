#pragma once
// The nineteen signs a Ge'ez numeral is written with: the units ፩–፱, the tens ፲–፺ and ፻. A
// sign is known by its value (1–9, 10–90, 100); a numeral's signs are the ones it uses, each
// once, in the order they first appear.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NumeralSigns {
  public:
    static constexpr std::size_t kCount = 19;
    // Every sign's value, units first, then tens, then ፻.
    static const std::array<std::int32_t, kCount>& Values();
    // The sign of `value` ("፭" for 5); empty for a value that is no sign.
    static std::string_view Text(std::int32_t value);
    // The sign written as `text` ("፭" or "5"), if it is one.
    static std::optional<std::int32_t> Parse(std::string_view text);
    // The signs the numeral of `n` uses: 128 = ፻፳፰ uses 100, 20 and 8.
    static std::vector<std::int32_t> Of(std::int32_t n);
    // The numeral read sign by sign: "፻፳፰ = ፻ 100 + ፳ 20 + ፰ 8 = 128"; the signs before a ፻
    // multiply it: "፳፻፵፰ = ፳ 20 × ፻ 100 + ፵ 40 + ፰ 8 = 2048". A lone sign: "፭ = 5".
    static std::string ReadAloud(std::int32_t n);
};

}  // namespace game
