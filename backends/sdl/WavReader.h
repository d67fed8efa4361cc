#pragma once
// Reads a PCM or float WAV file into float mono samples at a given rate, a small piece of the
// file at a time straight into the one buffer that is kept: the 24-second music never exists in
// memory twice, and never as a whole file besides its samples.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// The samples, or nothing with the reason in `problem` (a missing file, a damaged or unknown
// format).
std::optional<std::vector<float>> ReadWavMono(const std::filesystem::path& path, int rate,
                                              std::string& problem);

}  // namespace sdl
