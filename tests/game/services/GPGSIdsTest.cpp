#include "game/services/GPGSIds.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

namespace {

using game::GPGSIds;

constexpr std::array<std::string_view, 6> kIds = {
    GPGSIds::achievement_sign_in,     GPGSIds::leaderboard_dovanta_score_board,
    GPGSIds::achievement_reach1000,   GPGSIds::achievement_reach10000,
    GPGSIds::achievement_reach_20000, GPGSIds::achievement_reach30000,
};

// The platform console issues ids of 18 characters; a shorter or longer setting is a typo.
TEST(GPGSIdsTest, EveryIdHasTheConsoleLength) {
    for (std::string_view id : kIds) {
        EXPECT_EQ(id.size(), 18U) << id;
    }
}

// Two entries sharing an id would credit one for the other.
TEST(GPGSIdsTest, IdsAreDistinct) {
    const std::set<std::string_view> distinct(kIds.begin(), kIds.end());
    EXPECT_EQ(distinct.size(), kIds.size());
}

}  // namespace
