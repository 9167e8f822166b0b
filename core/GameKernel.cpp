// SPDX-License-Identifier: MIT
#include "GameKernel.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CHANS_HAVE_SIMD 1
#include <immintrin.h>
// GCC 12's AVX-512 headers start some intrinsics from _mm512_undefined_*(),
// which -Wmaybe-uninitialized reports as a false positive.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// The kernel counts, over `steps` steps of every lane, the games whose two
// doors agree. Lanes are independent, so each build walks a few lanes through
// all steps at once with their state in registers; the order of lanes does not
// change the count.
//
// Door index 0..2 of a 32-bit word w is floor(3 * w / 2^32), which is the
// number of the two thresholds below that w reaches; car and pick agree
// exactly when both halves of an output reach the same thresholds.

namespace {

using u64 = std::uint64_t;
constexpr int Lanes = GameStream::Lanes;

constexpr std::uint32_t Third = 0x55555556u;     // ceil(2^32 / 3)
constexpr std::uint32_t TwoThirds = 0xAAAAAAABu; // ceil(2 * 2^32 / 3)

inline u64 rotl(u64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

inline u64 nextOutput(u64 &s0, u64 &s1, u64 &s2, u64 &s3)
{
    const u64 out = rotl(s0 + s3, 23) + s0;
    const u64 t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = rotl(s3, 45);
    return out;
}

inline u64 doorsAgree(u64 out)
{
    return ((out >> 32) * 3) >> 32 == ((out & 0xffffffffu) * 3) >> 32;
}

u64 matchesScalar(GameStream::State &st, u64 steps)
{
    u64 matches = 0;
    for (int l = 0; l < Lanes; l += 2) {
        u64 a0 = st.s[0][l], a1 = st.s[1][l], a2 = st.s[2][l], a3 = st.s[3][l];
        u64 b0 = st.s[0][l + 1], b1 = st.s[1][l + 1], b2 = st.s[2][l + 1], b3 = st.s[3][l + 1];
        for (u64 n = 0; n < steps; ++n) {
            matches += doorsAgree(nextOutput(a0, a1, a2, a3));
            matches += doorsAgree(nextOutput(b0, b1, b2, b3));
        }
        st.s[0][l] = a0, st.s[1][l] = a1, st.s[2][l] = a2, st.s[3][l] = a3;
        st.s[0][l + 1] = b0, st.s[1][l + 1] = b1, st.s[2][l + 1] = b2, st.s[3][l + 1] = b3;
    }
    return matches;
}

// Given bit 2j (pick) and bit 2j+1 (car) of game j for each threshold, the
// number of the first `games` games whose two bits agree for both thresholds.
template <int games> inline u64 agreeingPairs(u64 third, u64 twoThirds)
{
    static_assert(games > 0 && games <= 32);
    constexpr u64 pickBits = 0x5555555555555555ULL >> (64 - 2 * games);
    const u64 differ = (third ^ (third >> 1)) | (twoThirds ^ (twoThirds >> 1));
    return static_cast<u64>(__builtin_popcountll(~differ & pickBits));
}

#ifdef CHANS_HAVE_SIMD

#define CHANS_AVX2 __attribute__((target("avx2,popcnt")))

CHANS_AVX2 inline __m256i rotl256(__m256i x, int k)
{
    return _mm256_or_si256(_mm256_slli_epi64(x, k), _mm256_srli_epi64(x, 64 - k));
}

struct Avx2Lanes
{
    __m256i s0, s1, s2, s3;
};

// Two vectors of four lanes each; the sign flip turns the unsigned threshold
// tests into AVX2's signed compares.
CHANS_AVX2 u64 matchesAvx2(GameStream::State &st, u64 steps)
{
    const __m256i flip = _mm256_set1_epi32(INT32_MIN);
    const __m256i third = _mm256_set1_epi32(static_cast<int>((Third - 1) ^ 0x80000000u));
    const __m256i twoThirds = _mm256_set1_epi32(static_cast<int>((TwoThirds - 1) ^ 0x80000000u));
    u64 matches = 0;
    for (int l = 0; l < Lanes; l += 8) {
        Avx2Lanes v[2];
        for (int k = 0; k < 2; ++k) {
            const int at = l + 4 * k;
            v[k] = {_mm256_load_si256(reinterpret_cast<const __m256i *>(&st.s[0][at])),
                    _mm256_load_si256(reinterpret_cast<const __m256i *>(&st.s[1][at])),
                    _mm256_load_si256(reinterpret_cast<const __m256i *>(&st.s[2][at])),
                    _mm256_load_si256(reinterpret_cast<const __m256i *>(&st.s[3][at]))};
        }
        for (u64 n = 0; n < steps; ++n) {
            u64 reachThird = 0, reachTwoThirds = 0;
            for (int k = 0; k < 2; ++k) {
                Avx2Lanes &x = v[k];
                const __m256i out =
                    _mm256_add_epi64(rotl256(_mm256_add_epi64(x.s0, x.s3), 23), x.s0);
                const __m256i t = _mm256_slli_epi64(x.s1, 17);
                x.s2 = _mm256_xor_si256(x.s2, x.s0);
                x.s3 = _mm256_xor_si256(x.s3, x.s1);
                x.s1 = _mm256_xor_si256(x.s1, x.s2);
                x.s0 = _mm256_xor_si256(x.s0, x.s3);
                x.s2 = _mm256_xor_si256(x.s2, t);
                x.s3 = rotl256(x.s3, 45);
                const __m256i w = _mm256_xor_si256(out, flip);
                const auto a = static_cast<unsigned>(
                    _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(w, third))));
                const auto b = static_cast<unsigned>(
                    _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(w, twoThirds))));
                reachThird |= u64{a} << (8 * k);
                reachTwoThirds |= u64{b} << (8 * k);
            }
            matches += agreeingPairs<8>(reachThird, reachTwoThirds);
        }
        for (int k = 0; k < 2; ++k) {
            const int at = l + 4 * k;
            _mm256_store_si256(reinterpret_cast<__m256i *>(&st.s[0][at]), v[k].s0);
            _mm256_store_si256(reinterpret_cast<__m256i *>(&st.s[1][at]), v[k].s1);
            _mm256_store_si256(reinterpret_cast<__m256i *>(&st.s[2][at]), v[k].s2);
            _mm256_store_si256(reinterpret_cast<__m256i *>(&st.s[3][at]), v[k].s3);
        }
    }
    return matches;
}

#define CHANS_AVX512 __attribute__((target("avx512f,avx512bw,popcnt")))

struct Avx512Lanes
{
    __m512i s0, s1, s2, s3;
};

// Which words of one step reach each threshold: bit 2j (pick) and bit 2j+1
// (car) of game j, for the games of all lanes.
struct Reach
{
    u64 third, twoThirds;
};

// Number of the 32 games of a step whose doors differ; a pick bit is set in
// `differ` where its pair disagrees on either threshold.
inline u64 differingPairs(Reach r)
{
    constexpr u64 pickBits = 0x5555555555555555ULL;
    const u64 differ = (r.third ^ (r.third >> 1)) | (r.twoThirds ^ (r.twoThirds >> 1));
    return static_cast<u64>(__builtin_popcountll(differ & pickBits));
}

// Advances all 32 lanes (four vectors of eight) by one step and tests the
// outputs against both thresholds.
CHANS_AVX512 inline Reach stepAvx512(Avx512Lanes (&v)[4], __m512i third, __m512i twoThirds)
{
    Reach r{0, 0};
    for (int k = 0; k < 4; ++k) {
        Avx512Lanes &x = v[k];
        const __m512i out =
            _mm512_add_epi64(_mm512_rol_epi64(_mm512_add_epi64(x.s0, x.s3), 23), x.s0);
        const __m512i t = _mm512_slli_epi64(x.s1, 17);
        // The xoshiro update folded into three-way exclusive ors (0x96).
        const __m512i n1 = _mm512_ternarylogic_epi64(x.s1, x.s2, x.s0, 0x96);
        const __m512i n0 = _mm512_ternarylogic_epi64(x.s0, x.s3, x.s1, 0x96);
        const __m512i n2 = _mm512_ternarylogic_epi64(x.s2, x.s0, t, 0x96);
        x.s3 = _mm512_rol_epi64(_mm512_xor_si512(x.s3, x.s1), 45);
        x.s0 = n0;
        x.s1 = n1;
        x.s2 = n2;
        r.third |= u64{_mm512_cmpge_epu32_mask(out, third)} << (16 * k);
        r.twoThirds |= u64{_mm512_cmpge_epu32_mask(out, twoThirds)} << (16 * k);
    }
    return r;
}

// All 32 lanes at once, two steps per pass. The threshold tests go to mask
// registers; the games whose doors differ are counted in general registers,
// and the matches are all games but those.
CHANS_AVX512 u64 matchesAvx512(GameStream::State &st, u64 steps)
{
    static_assert(Lanes == 32);
    const __m512i third = _mm512_set1_epi32(static_cast<int>(Third));
    const __m512i twoThirds = _mm512_set1_epi32(static_cast<int>(TwoThirds));
    Avx512Lanes v[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = {_mm512_load_si512(&st.s[0][8 * k]), _mm512_load_si512(&st.s[1][8 * k]),
                _mm512_load_si512(&st.s[2][8 * k]), _mm512_load_si512(&st.s[3][8 * k])};
    }
    u64 differing = 0;
    for (u64 n = steps / 2; n > 0; --n) {
        const Reach a = stepAvx512(v, third, twoThirds);
        const Reach b = stepAvx512(v, third, twoThirds);
        differing += differingPairs(a) + differingPairs(b);
    }
    if (steps % 2)
        differing += differingPairs(stepAvx512(v, third, twoThirds));
    for (int k = 0; k < 4; ++k) {
        _mm512_store_si512(&st.s[0][8 * k], v[k].s0);
        _mm512_store_si512(&st.s[1][8 * k], v[k].s1);
        _mm512_store_si512(&st.s[2][8 * k], v[k].s2);
        _mm512_store_si512(&st.s[3][8 * k], v[k].s3);
    }
    return steps * Lanes - differing;
}
#endif

u64 matchesWholeSteps(GameStream::State &st, u64 steps, KernelTarget target)
{
    switch (target) {
#ifdef CHANS_HAVE_SIMD
    case KernelTarget::Avx512:
        return matchesAvx512(st, steps);
    case KernelTarget::Avx2:
        return matchesAvx2(st, steps);
#else
    case KernelTarget::Avx512:
    case KernelTarget::Avx2:
#endif
    case KernelTarget::Scalar:
        break;
    }
    return matchesScalar(st, steps);
}

} // namespace

std::vector<KernelTarget> availableKernelTargets()
{
    std::vector<KernelTarget> targets{KernelTarget::Scalar};
#ifdef CHANS_HAVE_SIMD
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        targets.push_back(KernelTarget::Avx2);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
        targets.push_back(KernelTarget::Avx512);
#endif
    return targets;
}

KernelTarget bestKernelTarget()
{
    static const KernelTarget best = availableKernelTargets().back();
    return best;
}

const char *kernelTargetName(KernelTarget target)
{
    switch (target) {
    case KernelTarget::Avx512:
        return "AVX-512";
    case KernelTarget::Avx2:
        return "AVX2";
    case KernelTarget::Scalar:
        break;
    }
    return "scalar";
}

std::uint64_t countMatches(GameStream &stream, std::uint64_t games)
{
    return countMatches(stream, games, bestKernelTarget());
}

std::uint64_t countMatches(GameStream &stream, std::uint64_t games, KernelTarget target)
{
    stream.alignToStep();
    GameStream::State &st = stream.state();
    u64 matches = matchesWholeSteps(st, games / Lanes, target);
    if (const int rest = static_cast<int>(games % Lanes)) {
        u64 out[Lanes];
        GameStream::step(st, out);
        for (int l = 0; l < rest; ++l)
            matches += doorsAgree(out[l]);
    }
    return matches;
}
