#pragma once
// A point in time as the preference store keeps it: 100-nanosecond ticks since midnight on
// 1 January of year 1 (proleptic Gregorian), read as universal time, local wall-clock time, or
// of no stated kind. The 64-bit binary form puts the kind in the two top bits.

#include <chrono>
#include <cstdint>

namespace game {

struct DateTime {
    enum Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    std::int64_t ticks = 0;
    Kind kind = Unspecified;

    // The instant `at`, as universal time or as the wall clock of the local zone in force now.
    // An unspecified kind keeps the universal wall clock.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point at, Kind kind = Utc);
    // The instant: local ticks are read in the local zone, the others as universal time. Only
    // for dates within about 292 years of 1970, the clock's range.
    std::chrono::system_clock::time_point ToTimePoint() const;

    // Low 62 bits: ticks; bit 62: universal; bit 63: local, whose ticks are those of the same
    // instant in universal time (a negative count wraps within the 62 bits).
    std::int64_t ToBinary() const;
    // A local time comes back on the wall clock of the zone in force when it is read.
    static DateTime FromBinary(std::int64_t data);

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace game
