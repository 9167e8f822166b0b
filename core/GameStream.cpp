// SPDX-License-Identifier: MIT
#include "GameStream.h"

#include <chrono>
#include <exception>
#include <random>

namespace {

// Expands one 64-bit seed into 32 generator lanes and hands out their outputs, either as 32-bit
// words or as whole steps. seed() fills lane 0 through splitMix64() and derives each later lane
// with jump(); nextWord() calls step() once its buffer is used up. State and read position persist
// between calls, so the same seed and the same calls give the same words.
std::uint64_t splitMix64(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k)
{
    // k must lie in 1..63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

void stepLane(std::uint64_t (&s)[4])
{
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
}

// Advances a lane by 2^128 outputs.
void jump(std::uint64_t (&s)[4])
{
    static constexpr std::uint64_t polynomial[] = {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL,
                                                   0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL};
    // Sums by XOR the states met at the polynomial's set bits. The sum is kept apart because s
    // itself must go on stepping, once per bit whether set or not.
    std::uint64_t j[4] = {};
    for (std::uint64_t word : polynomial) {
        for (int b = 0; b < 64; ++b) {
            if (word & (std::uint64_t{1} << b)) {
                for (int k = 0; k < 4; ++k)
                    j[k] ^= s[k];
            }
            stepLane(s);
        }
    }
    for (int k = 0; k < 4; ++k)
        s[k] = j[k];
}

} // namespace

GameStream &GameStream::instance()
{
    // Built on the first call with seed 0, so draws made before a reseed repeat from run to run.
    static GameStream stream;
    return stream;
}

std::uint64_t GameStream::entropySeed()
{
    return entropySeed([] {
        std::random_device device;
        return std::uint64_t{device()} << 32 | device();
    });
}

std::uint64_t GameStream::entropySeed(const std::function<std::uint64_t()> &entropy)
{
    auto mix = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    try {
        mix ^= entropy();
    } catch (const std::exception &) {
        // No entropy source: the clock alone is seed enough for a simulation.
    }
    return splitMix64(mix);
}

GameStream::GameStream() : GameStream(0) {}

GameStream::GameStream(std::uint64_t seedValue)
{
    seed(seedValue);
}

void GameStream::seed(std::uint64_t seedValue)
{
    std::uint64_t lane[4];
    for (auto &word : lane)
        word = splitMix64(seedValue);
    // SplitMix64 is a bijection of distinct inputs, so the four words are never all zero.
    for (int l = 0; l < Lanes; ++l) {
        for (int k = 0; k < 4; ++k)
            m_state.s[k][l] = lane[k];
        jump(lane);
    }
    // Drops outputs still buffered from the previous seed, which nextWord() would otherwise go on
    // serving.
    alignToStep();
}

void GameStream::step(State &state, std::uint64_t (&out)[Lanes])
{
    for (int l = 0; l < Lanes; ++l) {
        std::uint64_t s[4] = {state.s[0][l], state.s[1][l], state.s[2][l], state.s[3][l]};
        out[l] = rotl(s[0] + s[3], 23) + s[0];
        stepLane(s);
        for (int k = 0; k < 4; ++k)
            state.s[k][l] = s[k];
    }
}

std::uint32_t GameStream::nextWord()
{
    if (m_next == 2 * Lanes) {
        step(m_state, m_out);
        m_next = 0;
    }
    // Two words per lane: m_next 5 reads m_out[2], and being odd takes the low half.
    const std::uint64_t out = m_out[m_next / 2];
    const bool high = m_next % 2 == 0;
    ++m_next;
    return static_cast<std::uint32_t>(high ? out >> 32 : out);
}
