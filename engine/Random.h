#pragma once
// The engine's seedable random source (xoshiro256**, seeded through splitmix64), so the same
// seed gives the same game on every machine.

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    float Value();

  private:
    std::uint64_t s_[4] = {};
};

}  // namespace engine
