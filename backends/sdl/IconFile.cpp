/*
 * Judges a BMP file by its size on disk and its first 26 bytes, without decoding the picture. The
 * checks run from the cheapest on, and the first that fails gives the text returned.
 */
#include "backends/sdl/IconFile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace sdl {

namespace {

// Reads four bytes, lowest first, as a signed number: 0xFF in all four gives -1. `at` may be at
// most 22, so that at + 3 stays inside the 26 bytes.
std::int32_t Int32At(const std::array<unsigned char, 26>& bytes, std::size_t at) {
    const std::uint32_t value = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::string IconProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return error.message();
    }
    if (size > kMaxIconFileBytes) {
        return "it is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxIconFileBytes) + " allowed";
    }
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 26> header{};
    // A file shorter than 26 bytes puts the stream in its fail state, so the next test refuses it.
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (!in || header[0] != 'B' || header[1] != 'M') {
        return "it is not a BMP picture";
    }
    // The usual header: the width at byte 18, the height at 22 (negative: drawn top down).
    const std::int64_t width = Int32At(header, 18);
    // Widened before llabs, because -2147483648 has no positive 32-bit counterpart.
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(Int32At(header, 22)));
    if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) {
        return "it claims " + std::to_string(width) + "×" + std::to_string(height) +
               " pixels, more than the " + std::to_string(kMaxIconSide) + "×" +
               std::to_string(kMaxIconSide) + " allowed";
    }
    return {};
}

}  // namespace sdl
