#pragma once
// The window icon's file is checked before SDL reads it: a small file may claim a huge picture
// (a 16 KB BMP claiming 60000×60000 would take gigabytes), so its size and its header's
// dimensions must stay well above our own icon's and no further.

#include <cstdint>
#include <filesystem>
#include <string>

namespace sdl {

inline constexpr std::uintmax_t kMaxIconFileBytes = 4u << 20;
inline constexpr int kMaxIconSide = 1024;

// Empty when the file may be loaded as the icon; else why not.
std::string IconProblem(const std::filesystem::path& file);

}  // namespace sdl
