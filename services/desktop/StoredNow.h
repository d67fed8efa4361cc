#pragma once
// The time of a row the desktop's services write into services.db: universal time as
// "YYYY-MM-DD HH:MM:SS", the form the leaderboard's dates are read back in.

#include <ctime>
#include <string>

namespace game {

inline std::string StoredNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace game
