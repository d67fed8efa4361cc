#pragma once
// Reads a PCM or float WAV file into 16-bit mono samples at a given rate, a small piece of the
// file at a time straight into the one buffer the mixer keeps, or (a file already in that form)
// opens it to be played from the file itself.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/Mixer.h"

namespace sdl {

// Far above our own sounds (a few seconds each): a longer one is refused before it is read.
inline constexpr std::uint32_t kMaxWavDataBytes = 16u << 20;

// The samples, or nothing with the reason in `problem` (a missing file, a damaged or unknown
// format, more sound data than kMaxWavDataBytes).
std::optional<std::vector<std::int16_t>> ReadWavMono(const std::filesystem::path& path, int rate,
                                                     std::string& problem);

// A file already in the mixer's own form (16-bit mono PCM at `rate`), opened to be read a piece
// at a time as it plays: the samples are the ones ReadWavMono gives, but only one piece of them
// is ever in memory. Null for a file in any other form, or one that cannot be read: ReadWavMono
// converts the first and says what is wrong with the second.
Mixer::Clip OpenWavStream(const std::filesystem::path& path, int rate);

}  // namespace sdl
