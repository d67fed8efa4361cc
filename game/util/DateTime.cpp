#include "game/util/DateTime.h"

#include <ctime>

namespace game {

namespace {

constexpr std::uint64_t kUtcBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kLocalBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
constexpr std::int64_t kTicksCeiling = static_cast<std::int64_t>(kUtcBit);

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

// The local zone's offset from universal time, in ticks, at the universal instant `utcTicks`.
std::int64_t LocalOffsetAt(std::int64_t utcTicks) {
    const std::int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) {
        --seconds;  // round towards the past
    }
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) {
        return 0;  // out of the calendar's range: no zone to speak of
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// The universal instant of a local wall-clock time. The offset is taken at a first guess and
// then again at the instant it gives, so a time just past a clock change lands right.
std::int64_t UtcFromLocal(std::int64_t localTicks) {
    const std::int64_t guess = localTicks - LocalOffsetAt(localTicks);
    return localTicks - LocalOffsetAt(guess);
}

}  // namespace

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point at, Kind kind) {
    const std::int64_t utc =
        kUnixEpochTicks + std::chrono::floor<Ticks>(at.time_since_epoch()).count();
    if (kind == Local) {
        return {utc + LocalOffsetAt(utc), Local};
    }
    return {utc, kind};
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    const std::int64_t utc = kind == Local ? UtcFromLocal(ticks) : ticks;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Ticks(utc - kUnixEpochTicks)));
}

std::int64_t DateTime::ToBinary() const {
    if (kind == Utc) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcBit);
    }
    if (kind == Unspecified) {
        return ticks;
    }
    std::int64_t utc = UtcFromLocal(ticks);
    if (utc < 0) {
        utc += kTicksCeiling;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
}

DateTime DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    auto stored = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalBit) == 0) {
        return {stored, (bits & kUtcBit) != 0 ? Utc : Unspecified};
    }
    // Within a day of the ceiling is a count that wrapped below zero.
    if (stored > kTicksCeiling - kTicksPerDay) {
        stored -= kTicksCeiling;
    }
    return {stored + LocalOffsetAt(stored), Local};
}

}  // namespace game
