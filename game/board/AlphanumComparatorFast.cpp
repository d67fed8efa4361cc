#include "game/board/AlphanumComparatorFast.h"

#include <cassert>
#include <cstddef>
#include <limits>

namespace game {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Bytes in the well-formed UTF-8 sequence that starts at pos, or 0 when it is malformed
// (stray continuation, bad lead, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80U) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80U;  // allowed range of the second byte
    unsigned char high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        low = lead == 0xE0U ? 0xA0U : low;
        high = lead == 0xEDU ? 0x9FU : high;
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        low = lead == 0xF0U ? 0x90U : low;
        high = lead == 0xF4U ? 0x8FU : high;
    } else {
        return 0;
    }
    if (text.size() - pos < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) {
            return 0;
        }
    }
    return length;
}

// Length in UTF-16 units: code points above U+FFFF take two, a malformed byte one.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = SequenceLength(text, pos);
        units += length == 4 ? 2 : 1;
        pos += length == 0 ? 1 : length;
    }
    return units;
}

// The run of same-kind characters (digits or not) that starts at pos. Every byte of a
// multi-byte UTF-8 sequence is 0x80 or above, so a cut never splits a character.
std::string_view CutRun(std::string_view text, std::size_t pos) {
    assert(pos < text.size());
    const bool digits = IsDigit(text[pos]);
    std::size_t end = pos + 1;
    while (end < text.size() && IsDigit(text[end]) == digits) {
        ++end;
    }
    return text.substr(pos, end - pos);
}

std::string_view StripLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// Numeric order of two digit strings of any length.
int CompareDigitRuns(std::string_view a, std::string_view b) {
    a = StripLeadingZeros(a);
    b = StripLeadingZeros(b);
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return Sign(a.compare(b));
}

std::size_t SkipNuls(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == '\0') {
        ++pos;
    }
    return pos;
}

unsigned char Weigh(char c, bool foldCase) {
    const auto byte = static_cast<unsigned char>(c);
    if (foldCase && byte >= 'A' && byte <= 'Z') {
        return static_cast<unsigned char>(byte - 'A' + 'a');
    }
    return byte;
}

// Byte order over the non-NUL characters; for UTF-8 that is code point order. A text that
// runs out first sorts first, which puts a text before its own extensions.
int CompareIgnoringNuls(std::string_view a, std::string_view b, bool foldCase) {
    std::size_t i = SkipNuls(a, 0);
    std::size_t j = SkipNuls(b, 0);
    while (i < a.size() && j < b.size()) {
        const unsigned char ca = Weigh(a[i], foldCase);
        const unsigned char cb = Weigh(b[j], foldCase);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
        i = SkipNuls(a, i + 1);
        j = SkipNuls(b, j + 1);
    }
    return (i < a.size()) - (j < b.size());
}

int CompareTextRuns(std::string_view a, std::string_view b) {
    const int folded = CompareIgnoringNuls(a, b, true);
    if (folded != 0) {
        return folded;
    }
    return CompareIgnoringNuls(a, b, false);
}

int CompareRuns(std::string_view a, std::string_view b) {
    if (IsDigit(a.front()) && IsDigit(b.front())) {
        return CompareDigitRuns(a, b);
    }
    return CompareTextRuns(a, b);
}

// lenX - lenY, held within int for texts too long to subtract exactly.
int LengthDifference(std::size_t lenX, std::size_t lenY) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (lenX >= lenY) {
        return static_cast<int>(lenX - lenY > kMax ? kMax : lenX - lenY);
    }
    return -static_cast<int>(lenY - lenX > kMax ? kMax : lenY - lenX);
}

}  // namespace

int AlphanumComparatorFast::Compare(std::optional<std::string_view> x,
                                    std::optional<std::string_view> y) const {
    if (!x || !y) {
        return 0;
    }
    const std::string_view textX = *x;
    const std::string_view textY = *y;
    std::size_t posX = 0;
    std::size_t posY = 0;
    while (posX < textX.size() && posY < textY.size()) {
        const std::string_view runX = CutRun(textX, posX);
        const std::string_view runY = CutRun(textY, posY);
        posX += runX.size();
        posY += runY.size();
        const int result = CompareRuns(runX, runY);
        if (result != 0) {
            return result;
        }
    }
    const int difference = LengthDifference(Utf16Length(textX), Utf16Length(textY));
    const bool runsLeftX = posX < textX.size();
    const bool runsLeftY = posY < textY.size();
    if (runsLeftX == runsLeftY) {
        return difference;
    }
    // One text has runs left: it sorts after the other even when leading zeros made the
    // other one longer.
    if (runsLeftY) {
        return difference < 0 ? difference : -1;
    }
    return difference > 0 ? difference : 1;
}

bool AlphanumComparatorFast::operator()(std::string_view a, std::string_view b) const {
    return Compare(a, b) < 0;
}

}  // namespace game
