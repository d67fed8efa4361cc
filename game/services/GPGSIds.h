#pragma once
// The ids of the game's entries on the game-services platform. They are settings of the build
// (see CMakeLists.txt), so a release can carry the ids its platform console issued.

#include "geez/BuildSettings.h"

namespace game {

struct GPGSIds {
    static constexpr const char* achievement_sign_in = GEEZ_ACHIEVEMENT_SIGN_IN_ID;
    static constexpr const char* leaderboard_dovanta_score_board = GEEZ_LEADERBOARD_SCORE_ID;
    static constexpr const char* achievement_reach1000 = GEEZ_ACHIEVEMENT_REACH1000_ID;
    static constexpr const char* achievement_reach10000 = GEEZ_ACHIEVEMENT_REACH10000_ID;
    static constexpr const char* achievement_reach_20000 = GEEZ_ACHIEVEMENT_REACH20000_ID;
    static constexpr const char* achievement_reach30000 = GEEZ_ACHIEVEMENT_REACH30000_ID;
};

}  // namespace game
