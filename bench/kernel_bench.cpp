// Games per second of the shipped kernel against the original design, per
// scenario and per instruction-set target, in one run so that ratios compare
// like with like. Run: build/test/bench/chans_bench
#include "GameKernel.h"
#include "GameStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr std::int64_t GamesPerIteration = 10'000'000;
constexpr std::int64_t Block = 100'000;

// The original design: a 32-bit linear congruential generator, a draw below n
// as the high half of seed * n, a modulus test every game and the table lookup.
struct OriginalDesign
{
    std::uint32_t seed = 0x2545F491u;

    [[gnu::noinline]] int randomRange(int from, int to)
    {
        seed = seed * 134775813u + 1u;
        return from + static_cast<int>((std::uint64_t{seed} * std::uint32_t(to - from)) >> 32);
    }

    std::int32_t play(int kind, std::int32_t games, std::int64_t &steps)
    {
        static constexpr int switchTo[3][3] = {{3, 2, 3}, {1, 3, 3}, {1, 2, 1}};
        std::int32_t wins = 0;
        for (std::int32_t i = 1; i <= games; ++i) {
            const int car = randomRange(1, 4);
            int pick = randomRange(1, 4);
            if (kind == 1)
                pick = switchTo[pick - 1][car - 1];
            if (pick == car)
                ++wins;
            if (i % 100000 == 0) {
                ++steps;
                benchmark::ClobberMemory();
            }
        }
        return wins;
    }
};

void original(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    OriginalDesign design;
    std::int64_t steps = 0;
    for (auto _ : state) {
        auto wins = design.play(kind, GamesPerIteration, steps);
        benchmark::DoNotOptimize(wins);
    }
    benchmark::DoNotOptimize(steps);
    state.counters["games_per_second"] = benchmark::Counter(
        double(GamesPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

// The shipped kernel, driven the way a run drives it: blocks of 100000 games
// with a progress step between blocks.
void shipped(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    const auto target = static_cast<KernelTarget>(state.range(1));
    bool supported = false;
    for (KernelTarget t : availableKernelTargets())
        supported = supported || t == target;
    if (!supported) {
        state.SkipWithError("target not supported by this CPU");
        return;
    }
    GameStream stream(12345);
    std::int64_t steps = 0;
    for (auto _ : state) {
        std::int64_t wins = 0;
        for (std::int64_t done = 0; done < GamesPerIteration; done += Block) {
            const auto matches = static_cast<std::int64_t>(countMatches(stream, Block, target));
            wins += kind == 0 ? matches : Block - matches;
            ++steps;
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(wins);
    }
    benchmark::DoNotOptimize(steps);
    state.SetLabel(kernelTargetName(target));
    state.counters["games_per_second"] = benchmark::Counter(
        double(GamesPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(original)->ArgName("scenario")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(shipped)
    ->ArgNames({"scenario", "target"})
    ->ArgsProduct({{0, 1},
                   {int(KernelTarget::Scalar), int(KernelTarget::Avx2), int(KernelTarget::Avx512)}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
