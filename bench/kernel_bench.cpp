// SPDX-License-Identifier: MIT
// Games per second of the shipped kernel against the limit of its stream and
// against the original design, per scenario and per instruction-set target.
//
// The limit is the generator alone: the same 32 lanes of xoshiro256++, built
// for the same target, with every output folded into a checksum and no door
// test. The original design is the scalar 32-bit linear congruential
// generator with a modulus test per game and the switching table, once with
// its draw as a call (as the platform's RandomRange is) and once with the
// draw inlined, its strictest form.
//
// All variants run interleaved in one process (repetitions in random order),
// so a slow spell of the machine hits every variant alike; the summary at the
// end gives medians, each kernel as a fraction of its generator-alone rate and
// as a ratio to the original design's loop for the same scenario. Rates are
// per second of the process's processor time, so time the machine gives to
// other work does not count.
// Run: taskset -c 0 build/test/bench/chans_bench (one core; see the README)
#include "GameKernel.h"
#include "GameStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CHANS_HAVE_SIMD 1
#include <immintrin.h>
// GCC 12 starts some AVX-512 intrinsics from _mm512_undefined_*(), which it
// then reports as used uninitialised.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif

namespace {

using u64 = std::uint64_t;
constexpr int Lanes = GameStream::Lanes;
constexpr std::int64_t GamesPerIteration = 10'000'000;
constexpr std::int64_t Block = 100'000;
constexpr u64 StepsPerBlock = Block / Lanes;

// The original design: a 32-bit linear congruential generator, a draw below n
// as the high half of seed * n, a modulus test every game and the table lookup.
template <bool inlineDraw> struct OriginalDesign
{
    std::uint32_t seed = 0x2545F491u;

    int draw(int from, int to)
    {
        seed = seed * 134775813u + 1u;
        return from + static_cast<int>((std::uint64_t{seed} * std::uint32_t(to - from)) >> 32);
    }

    [[gnu::noinline]] int drawCalled(int from, int to) { return draw(from, to); }

    int randomRange(int from, int to)
    {
        if constexpr (inlineDraw)
            return draw(from, to);
        else
            return drawCalled(from, to);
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

// The generator alone, lanes grouped as the kernel of the same target groups
// them; returns the exclusive or of all outputs.
inline u64 rotl(u64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

u64 generatorScalar(GameStream::State &st, u64 steps)
{
    u64 fold = 0;
    for (int l = 0; l < Lanes; l += 2) {
        u64 s[2][4];
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                s[j][k] = st.s[k][l + j];
        for (u64 n = 0; n < steps; ++n) {
            for (auto &x : s) {
                fold ^= rotl(x[0] + x[3], 23) + x[0];
                const u64 t = x[1] << 17;
                x[2] ^= x[0];
                x[3] ^= x[1];
                x[1] ^= x[2];
                x[0] ^= x[3];
                x[2] ^= t;
                x[3] = rotl(x[3], 45);
            }
        }
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                st.s[k][l + j] = s[j][k];
    }
    return fold;
}

#ifdef CHANS_HAVE_SIMD
#define CHANS_AVX2 __attribute__((target("avx2")))
#define CHANS_AVX512 __attribute__((target("avx512f")))

CHANS_AVX2 inline __m256i rotl256(__m256i x, int k)
{
    return _mm256_or_si256(_mm256_slli_epi64(x, k), _mm256_srli_epi64(x, 64 - k));
}

CHANS_AVX2 u64 generatorAvx2(GameStream::State &st, u64 steps)
{
    __m256i fold = _mm256_setzero_si256();
    for (int l = 0; l < Lanes; l += 8) {
        __m256i s[2][4];
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                s[j][k] = _mm256_load_si256(reinterpret_cast<const __m256i *>(&st.s[k][l + 4 * j]));
        for (u64 n = 0; n < steps; ++n) {
            for (auto &x : s) {
                fold = _mm256_xor_si256(
                    fold, _mm256_add_epi64(rotl256(_mm256_add_epi64(x[0], x[3]), 23), x[0]));
                const __m256i t = _mm256_slli_epi64(x[1], 17);
                x[2] = _mm256_xor_si256(x[2], x[0]);
                x[3] = _mm256_xor_si256(x[3], x[1]);
                x[1] = _mm256_xor_si256(x[1], x[2]);
                x[0] = _mm256_xor_si256(x[0], x[3]);
                x[2] = _mm256_xor_si256(x[2], t);
                x[3] = rotl256(x[3], 45);
            }
        }
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 4; ++k)
                _mm256_store_si256(reinterpret_cast<__m256i *>(&st.s[k][l + 4 * j]), s[j][k]);
    }
    alignas(32) u64 lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i *>(lanes), fold);
    return lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3];
}

CHANS_AVX512 u64 generatorAvx512(GameStream::State &st, u64 steps)
{
    constexpr int K = Lanes / 8;
    __m512i s[K][4];
    for (int j = 0; j < K; ++j)
        for (int k = 0; k < 4; ++k)
            s[j][k] = _mm512_load_si512(&st.s[k][8 * j]);
    __m512i fold = _mm512_setzero_si512();
    for (u64 n = 0; n < steps; ++n) {
        for (auto &x : s) {
            fold = _mm512_xor_si512(
                fold, _mm512_add_epi64(_mm512_rol_epi64(_mm512_add_epi64(x[0], x[3]), 23), x[0]));
            const __m512i t = _mm512_slli_epi64(x[1], 17);
            const __m512i n1 = _mm512_ternarylogic_epi64(x[1], x[2], x[0], 0x96);
            const __m512i n0 = _mm512_ternarylogic_epi64(x[0], x[3], x[1], 0x96);
            const __m512i n2 = _mm512_ternarylogic_epi64(x[2], x[0], t, 0x96);
            x[3] = _mm512_rol_epi64(_mm512_xor_si512(x[3], x[1]), 45);
            x[0] = n0;
            x[1] = n1;
            x[2] = n2;
        }
    }
    for (int j = 0; j < K; ++j)
        for (int k = 0; k < 4; ++k)
            _mm512_store_si512(&st.s[k][8 * j], s[j][k]);
    alignas(64) u64 lanes[8];
    _mm512_store_si512(lanes, fold);
    u64 all = 0;
    for (u64 lane : lanes)
        all ^= lane;
    return all;
}
#endif

u64 generatorAlone(GameStream::State &st, u64 steps, KernelTarget target)
{
    switch (target) {
#ifdef CHANS_HAVE_SIMD
    case KernelTarget::Avx512:
        return generatorAvx512(st, steps);
    case KernelTarget::Avx2:
        return generatorAvx2(st, steps);
#else
    case KernelTarget::Avx512:
    case KernelTarget::Avx2:
#endif
    case KernelTarget::Scalar:
        break;
    }
    return generatorScalar(st, steps);
}

template <bool inlineDraw> void original(benchmark::State &state, int kind)
{
    OriginalDesign<inlineDraw> design;
    std::int64_t steps = 0;
    for (auto _ : state) {
        auto wins = design.play(kind, GamesPerIteration, steps);
        benchmark::DoNotOptimize(wins);
    }
    benchmark::DoNotOptimize(steps);
}

// Both loops below are driven the way a run drives the kernel: blocks of
// 100000 games with a progress step between blocks.
void generator(benchmark::State &state, KernelTarget target)
{
    GameStream stream(12345);
    std::int64_t steps = 0;
    for (auto _ : state) {
        u64 fold = 0;
        for (std::int64_t done = 0; done < GamesPerIteration; done += Block) {
            fold ^= generatorAlone(stream.state(), StepsPerBlock, target);
            ++steps;
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(fold);
    }
    benchmark::DoNotOptimize(steps);
}

void shipped(benchmark::State &state, int kind, KernelTarget target)
{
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
}

// Collects the rate of every repetition, then prints the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Shows the medians only; the single repetitions are kept for the summary.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                shown.push_back(run);
            else if (run.run_type == Run::RT_Iteration && !run.error_occurred &&
                     run.cpu_accumulated_time > 0)
                m_rates[run.run_name.function_name].push_back(
                    double(GamesPerIteration) * double(run.iterations) / run.cpu_accumulated_time);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // Median games per second of a variant; 0 if it did not run.
    double median(const std::string &name) const
    {
        const auto found = m_rates.find(name);
        if (found == m_rates.end() || found->second.empty())
            return 0;
        std::vector<double> rates = found->second;
        std::sort(rates.begin(), rates.end());
        const std::size_t n = rates.size();
        return n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_rates;
};

std::string originalName(bool inlined, int kind)
{
    return std::string(inlined ? "original_inlined" : "original") +
           "/scenario:" + std::to_string(kind);
}

std::string generatorName(KernelTarget target)
{
    return std::string("generator_alone/") + kernelTargetName(target);
}

std::string kernelName(KernelTarget target, int kind)
{
    return std::string("kernel/") + kernelTargetName(target) + "/scenario:" + std::to_string(kind);
}

void printSummary(const SummaryReporter &reporter)
{
    std::printf("\nMedians, G games/s (generator alone: G outputs/s)\n");
    for (int kind : {0, 1}) {
        std::printf("scenario %d: original %.3f, original with the draw inlined %.3f\n", kind,
                    reporter.median(originalName(false, kind)) / 1e9,
                    reporter.median(originalName(true, kind)) / 1e9);
    }
    std::printf("%-8s %-9s %10s %10s %11s %11s %13s\n", "target", "scenario", "kernel", "generator",
                "of limit", "x original", "x orig.inl.");
    for (KernelTarget target : availableKernelTargets()) {
        const double limit = reporter.median(generatorName(target));
        for (int kind : {0, 1}) {
            const double rate = reporter.median(kernelName(target, kind));
            if (rate == 0 || limit == 0)
                continue; // left out by --benchmark_filter
            std::printf("%-8s %-9d %10.3f %10.3f %10.1f%% %10.1fx %12.1fx\n",
                        kernelTargetName(target), kind, rate / 1e9, limit / 1e9, 100 * rate / limit,
                        rate / reporter.median(originalName(false, kind)),
                        rate / reporter.median(originalName(true, kind)));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Interleaved repetitions unless the command line says otherwise (later
    // flags win).
    std::vector<char *> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=9",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_min_time=0.1"};
    for (std::string &flag : defaults)
        args.push_back(flag.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    for (int kind : {0, 1}) {
        benchmark::RegisterBenchmark(originalName(false, kind).c_str(), original<false>, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(originalName(true, kind).c_str(), original<true>, kind)
            ->Unit(benchmark::kMillisecond);
    }
    for (KernelTarget target : availableKernelTargets()) {
        benchmark::RegisterBenchmark(generatorName(target).c_str(), generator, target)
            ->Unit(benchmark::kMillisecond);
        for (int kind : {0, 1})
            benchmark::RegisterBenchmark(kernelName(target, kind).c_str(), shipped, kind, target)
                ->Unit(benchmark::kMillisecond);
    }

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
