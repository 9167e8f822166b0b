// SPDX-License-Identifier: MIT
// The exploring windows' work: a chart run (both strategies, checkpoints,
// a look at the cancel flag between blocks) against the game kernel playing
// the same games in one call per strategy, and the games per second of the
// variants, fast path and literal loop, on one core.
// Run: build/bench/chans_explore_bench
#include "Convergence.h"
#include "GameKernel.h"
#include "GameStream.h"
#include "Variants.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// The baseline for chartRun: one uninterrupted kernel call per strategy. The stream is seeded
// once, outside the loop, so iterations continue the sequence instead of repeating the same games.
void kernelAlone(benchmark::State &state)
{
    const auto games = static_cast<std::uint64_t>(state.range(0));
    GameStream stream(12345);
    for (auto _ : state) {
        std::uint64_t keep = countMatches(stream, games);
        // Switching wins exactly when the first pick missed: 3 matches in 10 games would count as
        // 7 wins.
        std::uint64_t change = games - countMatches(stream, games);
        benchmark::DoNotOptimize(keep);
        benchmark::DoNotOptimize(change);
    }
    state.SetLabel(kernelTargetName(bestKernelTarget()));
    // Each iteration plays the games twice, once per strategy, hence the 2.0. With 10,000,000
    // games, 10 iterations in one second give 200,000,000 games per second.
    state.counters["games_per_second"] =
        benchmark::Counter(2.0 * double(games), benchmark::Counter::kIsIterationInvariantRate);
}

// As the chart window's worker plays it: checkpoints, progress and a cancel
// flag read between blocks.
void chartRun(benchmark::State &state)
{
    const auto games = static_cast<std::uint64_t>(state.range(0));
    // Worked out before the timed loop, so the measurement covers the playing only.
    const std::vector<quint64> at = convergenceCheckpoints(games);
    GameStream stream(12345);
    std::atomic<bool> cancelled{false};
    std::atomic<quint64> progress{0};
    std::vector<ConvergencePoint> points;
    for (auto _ : state) {
        // Nothing here sets cancelled, so the callback always returns true; the store and the load
        // are there for their cost.
        const bool done = playConvergence(stream, at, points, [&](quint64 played) {
            progress.store(played, std::memory_order_relaxed);
            return !cancelled.load(std::memory_order_relaxed);
        });
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetLabel(kernelTargetName(bestKernelTarget()));
    state.counters["games_per_second"] =
        benchmark::Counter(2.0 * double(games), benchmark::Counter::kIsIterationInvariantRate);
}

constexpr std::int64_t VariantGames = 10'000'000;

Variant variantOf(const benchmark::State &state)
{
    // The positions must match the rows of Variants and the names in variantArgs: {10, 3, 1} means
    // 10 doors, 3 opened and host value 1.
    return Variant{int(state.range(0)), int(state.range(1)), VariantHost(state.range(2))};
}

void variantRun(benchmark::State &state)
{
    const Variant v = variantOf(state);
    GameStream stream(777);
    VariantTally tally;
    for (auto _ : state) {
        playVariant(stream, v, VariantGames, tally, [](quint64) { return true; });
        benchmark::DoNotOptimize(tally);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(double(VariantGames), benchmark::Counter::kIsIterationInvariantRate);
}

void variantLiteral(benchmark::State &state)
{
    const Variant v = variantOf(state);
    GameStream stream(777);
    StreamWords words(stream);
    // A tenth of variantRun's games, 1,000,000 per iteration. The counter uses this smaller
    // number, so the two rates remain comparable.
    const std::int64_t games = VariantGames / 10;
    for (auto _ : state) {
        VariantTally tally = playVariantLiteral(words, v, games);
        benchmark::DoNotOptimize(tally);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(double(games), benchmark::Counter::kIsIterationInvariantRate);
}

// Each row opens at most doors minus 2, which leaves the pick and at least one other door closed;
// {100, 98, 0} is at that limit.
const std::vector<std::vector<std::int64_t>> Variants = {
    {3, 1, 0},  {3, 1, 1},   {4, 1, 0},    {10, 3, 0},   {10, 3, 1},
    {10, 8, 1}, {100, 1, 0}, {100, 98, 0}, {100, 50, 1}, {100, 98, 1}};

void variantArgs(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"doors", "opened", "random_host"});
    for (const auto &args : Variants)
        b->Args(args);
    b->Unit(benchmark::kMillisecond);
}

} // namespace

// With real time, the rate is divided by wall time. The variant benchmarks below keep the default
// CPU time.
BENCHMARK(kernelAlone)
    ->ArgName("games")
    ->Arg(10'000'000)
    ->Arg(1'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(chartRun)
    ->ArgName("games")
    ->Arg(10'000'000)
    ->Arg(1'000'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(variantRun)->Apply(variantArgs);
BENCHMARK(variantLiteral)->Apply(variantArgs);

BENCHMARK_MAIN();
