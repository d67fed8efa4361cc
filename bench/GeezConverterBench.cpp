/*
 * Times GeezConverter::ToNumber over a table of tile values and on the largest 32-bit integer
 * alone, handing each result to DoNotOptimize so the compiler cannot drop the call.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <limits>

#include "game/numerals/GeezConverter.h"

namespace {

// Every value a tile can show: the doubling line and the six line.
constexpr std::array<std::int32_t, 16> kTileValues = {
    2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 6, 12, 24, 48,
};

void BM_ToNumber_TileValues(benchmark::State& state) {
    for (auto _ : state) {
        for (std::int32_t value : kTileValues) {
            benchmark::DoNotOptimize(game::GeezConverter::ToNumber(value));
        }
    }
    // Items are single conversions, sixteen to an iteration, while the reported time per iteration
    // covers the whole table.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTileValues.size()));
}
BENCHMARK(BM_ToNumber_TileValues);

void BM_ToNumber_Max(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            game::GeezConverter::ToNumber(std::numeric_limits<std::int32_t>::max()));
    }
}
BENCHMARK(BM_ToNumber_Max);

}  // namespace
