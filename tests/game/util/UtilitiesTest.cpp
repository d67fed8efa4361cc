// The shared utilities: the shuffle, the wait in real time, and points in time kept in the
// preferences in their binary form.

#include "game/util/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRunner.h"
#include "engine/Component.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "game/util/DateTime.h"

namespace {

using game::DateTime;
using game::Utilities;

// 2024-03-31 12:00:00 UTC, an hour into central European summer time.
constexpr std::int64_t kSpring2024 = 638'474'832'000'000'000;
// 2024-01-15 08:30:00 UTC, winter.
constexpr std::int64_t kWinter2024 = 638'409'042'000'000'000;

class UtilitiesTest : public ::testing::Test {
  protected:
    engine::Engine& engine() { return runner.engine(); }

    headless::HeadlessRunner runner;
};

TEST_F(UtilitiesTest, ShuffleIsAPermutation) {
    for (const int length : {0, 1, 2, 5, 64}) {
        std::vector<std::int32_t> shuffled = Utilities::GenerateShuffleIndices(engine(), length);
        std::sort(shuffled.begin(), shuffled.end());
        std::vector<std::int32_t> all(static_cast<std::size_t>(length));
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(shuffled, all) << "length " << length;
    }
    EXPECT_EQ(Utilities::GenerateShuffleIndices(engine(), 1), std::vector<std::int32_t>{0});
}

// Every order of three comes up, about equally often: a shuffle that never leaves an element
// in place, or favours some orders, fails here.
TEST_F(UtilitiesTest, ShuffleOfThreeGivesEveryOrderAlike) {
    std::map<std::vector<std::int32_t>, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        ++seen[Utilities::GenerateShuffleIndices(engine(), 3)];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, kDraws / 6, 150) << order[0] << order[1] << order[2];
    }
}

// A component with nothing to do but own routines.
class Host : public engine::Component {};

TEST_F(UtilitiesTest, RealSecondsPassWhileTimeIsStopped) {
    Host* host = nullptr;
    engine().AddScene(
        "Wait", [&host](engine::Scene& s) { host = &s.CreateObject("Host").AddComponent<Host>(); });
    engine().LoadScene("Wait");
    runner.Step();
    engine().time().timeScale = 0;

    engine::RoutineHandle none = host->StartCoroutine(Utilities::CRWaitForRealSeconds(engine(), 0));
    EXPECT_FALSE(none.IsRunning());

    engine::RoutineHandle wait = host->StartCoroutine(Utilities::CRWaitForRealSeconds(engine(), 1));
    runner.Step(29);  // 29/30 of a second
    EXPECT_TRUE(wait.IsRunning());
    runner.Step();
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(engine().time().time, 0.0) << "scaled time moved after all";
}

// The local zone is fixed for these tests, and put back after them.
class StoredTimeTest : public UtilitiesTest {
  protected:
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) {
            oldZone_ = tz;
        }
        UseZone("EAT-3");  // three hours ahead of universal time, no summer time
    }
    void TearDown() override {
        if (oldZone_) {
            setenv("TZ", oldZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> oldZone_;
};

constexpr std::int64_t kThreeHours = 3 * 3600 * DateTime::kTicksPerSecond;

// The text itself, so a value written by an earlier version of the game still reads back.
TEST_F(StoredTimeTest, TheStoredTextIsTheBinaryForm) {
    struct Case {
        DateTime time;
        const char* text;
    };
    const Case cases[] = {
        {{DateTime::kUnixEpochTicks, DateTime::Unspecified}, "621355968000000000"},
        {{DateTime::kUnixEpochTicks, DateTime::Utc}, "5233041986427387904"},
        // 03:00 local in a zone three hours ahead is midnight universal time; bit 63 makes it
        // negative.
        {{DateTime::kUnixEpochTicks + kThreeHours, DateTime::Local}, "-8602016068854775808"},
    };
    for (const Case& c : cases) {
        Utilities::StoreTime(engine(), "When", c.time);
        EXPECT_EQ(runner.prefs().GetString("When"), c.text);
        EXPECT_EQ(Utilities::GetTime(engine(), "When", {}), c.time) << c.text;
    }
}

TEST_F(StoredTimeTest, StoredTimesComeBackTheSame) {
    const DateTime cases[] = {
        {kSpring2024, DateTime::Utc},
        {kSpring2024, DateTime::Unspecified},
        {kSpring2024, DateTime::Local},
        {0, DateTime::Utc},
        // One hour into year 1, local: its universal instant is before year 1 and wraps.
        {3600 * DateTime::kTicksPerSecond, DateTime::Local},
    };
    for (const DateTime& time : cases) {
        Utilities::StoreTime(engine(), "When", time);
        EXPECT_EQ(Utilities::GetTime(engine(), "When", {}), time)
            << time.ticks << " kind " << time.kind;
    }
}

// Across a change to summer time, the instant and the wall clock both survive.
TEST_F(StoredTimeTest, LocalTimesSurviveSummerTime) {
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const std::int64_t utc : {kSpring2024, kWinter2024}) {
        const auto instant = DateTime{utc, DateTime::Utc}.ToTimePoint();
        const DateTime local = DateTime::FromTimePoint(instant, DateTime::Local);
        const std::int64_t hours = utc == kSpring2024 ? 2 : 1;
        EXPECT_EQ(local.ticks - utc, hours * 3600 * DateTime::kTicksPerSecond);
        Utilities::StoreTime(engine(), "When", local);
        const DateTime back = Utilities::GetTime(engine(), "When", {});
        EXPECT_EQ(back, local);
        EXPECT_EQ(back.ToTimePoint(), instant);
    }
}

TEST_F(StoredTimeTest, NowRoundTripsThroughTheClock) {
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    for (const DateTime::Kind kind : {DateTime::Utc, DateTime::Local}) {
        Utilities::StoreTime(engine(), "When", DateTime::FromTimePoint(now, kind));
        EXPECT_EQ(Utilities::GetTime(engine(), "When", {}).ToTimePoint(), now) << kind;
    }
}

TEST_F(StoredTimeTest, WithNothingUsableStoredTheDefaultComesBack) {
    const DateTime fallback{kWinter2024, DateTime::Utc};
    EXPECT_EQ(Utilities::GetTime(engine(), "Never Written", fallback), fallback);
    EXPECT_EQ(runner.log().ErrorCount(), 0u);

    for (const char* bad : {"soon", "12x", "99999999999999999999", " 5"}) {
        runner.prefs().SetString("When", bad);
        const std::size_t errorsBefore = runner.log().ErrorCount();
        EXPECT_EQ(Utilities::GetTime(engine(), "When", fallback), fallback) << bad;
        EXPECT_EQ(runner.log().ErrorCount(), errorsBefore + 1) << bad;
    }
}

}  // namespace
