#pragma once
// The game's five achievements in the order the leaderboard screen lists them, each with the
// key of its name in the language tables.

#include <string_view>

#include "game/services/GPGSIds.h"

namespace game {

class AchievementList {
  public:
    struct Entry {
        const char* id;
        const char* nameKey;
    };
    static constexpr Entry kAll[] = {
        {GPGSIds::achievement_sign_in, "ACHIEVEMENT_SIGN_IN"},
        {GPGSIds::achievement_reach1000, "ACHIEVEMENT_REACH_1000"},
        {GPGSIds::achievement_reach10000, "ACHIEVEMENT_REACH_10000"},
        {GPGSIds::achievement_reach_20000, "ACHIEVEMENT_REACH_20000"},
        {GPGSIds::achievement_reach30000, "ACHIEVEMENT_REACH_30000"},
    };

    // The key of the name of `id`; nullptr for an id the game does not have.
    static const char* NameKey(std::string_view id) {
        for (const Entry& entry : kAll) {
            if (id == entry.id) {
                return entry.nameKey;
            }
        }
        return nullptr;
    }
};

}  // namespace game
