#pragma once
// Reads a PCM or float WAV file into 16-bit mono samples at a given rate, a small piece of the
// file at a time straight into the one buffer the mixer keeps: the 24-second music never exists
// in memory twice, and never as a whole file besides its samples.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// Far above our own sounds (a few seconds each): a longer one is refused before it is read.
inline constexpr std::uint32_t kMaxWavDataBytes = 16u << 20;

// The samples, or nothing with the reason in `problem` (a missing file, a damaged or unknown
// format, more sound data than kMaxWavDataBytes).
std::optional<std::vector<std::int16_t>> ReadWavMono(const std::filesystem::path& path, int rate,
                                                     std::string& problem);

}  // namespace sdl
