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

// The samples, or nothing with the reason in `problem` (a missing file, a damaged or unknown
// format).
std::optional<std::vector<std::int16_t>> ReadWavMono(const std::filesystem::path& path, int rate,
                                                     std::string& problem);

}  // namespace sdl
