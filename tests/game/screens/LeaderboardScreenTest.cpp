// The leaderboard screen's dates follow the language: as stored in English, in Ge'ez numerals
// in Amharic, and a date the file holds damaged is shown as it is rather than made up.

#include "game/screens/LeaderboardScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DayCase {
    const char* stored;
    int language;
    const char* shown;
};

class LeaderboardDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(LeaderboardDayTest, TheDayIsWrittenInTheLanguage) {
    EXPECT_EQ(game::LeaderboardScreen::DayText(GetParam().stored, GetParam().language),
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Days, LeaderboardDayTest,
                         ::testing::Values(DayCase{"2027-01-02 10:04:59", 0, "2027-01-02"},
                                           DayCase{"2027-01-02 10:04:59", 1, "፳፻፳፯-፩-፪"},
                                           DayCase{"2026-12-31 23:59:59", 1, "፳፻፳፮-፲፪-፴፩"},
                                           DayCase{"2027-01-02 10:04:59", 2, "2027-01-02"},
                                           DayCase{"2027-01-02", 1, "፳፻፳፯-፩-፪"},
                                           DayCase{"2027-00-02 10:04:59", 1, "2027-00-02"},
                                           DayCase{"2027-1-2x", 1, "2027-1-2x"},
                                           DayCase{"20270102", 1, "20270102"},
                                           DayCase{"2027-01-", 1, "2027-01-"}, DayCase{"", 1, ""}));

}  // namespace
