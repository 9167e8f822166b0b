// SPDX-License-Identifier: MIT
#pragma once
// The program's random stream: 32 interleaved lanes of xoshiro256++
// (Blackman & Vigna, 2019; passes BigCrush and PractRand, period 2^256 - 1).
//
// Stream definition. One step advances every lane once and yields one 64-bit
// output per lane. Read as a sequence of 32-bit words, step s gives, for lane
// 0, 1, ..., 31 in turn, first the high and then the low half of that lane's
// output. A game takes two consecutive words: the car's door, then the pick's.
// So game g of a run is lane g % 32 of the run's step g / 32, its car drawn
// from the high half and its pick from the low half. A run always starts on a
// fresh step; the unread words of a run's last step are discarded.
//
// A door 1..3 is 1 + floor(3 * word / 2^32): door 1 covers 1431655766 of the
// 2^32 words, doors 2 and 3 1431655765 each, so no door's probability is off
// from 1/3 by more than (2/3) * 2^-32, about 1.6e-10.
//
// Lanes never overlap: lane 0 is seeded by SplitMix64, and lane k+1 starts
// 2^128 outputs after lane k (the generator's jump polynomial), far more than
// one program run can draw.

#include <cstdint>
#include <functional>

class GameStream
{
public:
    static constexpr int Lanes = 32;

    // Generator state, word k of lane l at s[k][l]; laid out for SIMD loads.
    struct State
    {
        alignas(64) std::uint64_t s[4][Lanes];
    };

    // The stream of the running program.
    static GameStream &instance();

    // A 64-bit seed from the high-resolution clock mixed with OS entropy. Where
    // the system offers no entropy (std::random_device throws, as in a minimal
    // container) the clock alone seeds.
    static std::uint64_t entropySeed();
    // The same with the entropy drawn from `entropy`; should it throw, the clock
    // alone seeds.
    static std::uint64_t entropySeed(const std::function<std::uint64_t()> &entropy);

    GameStream();
    explicit GameStream(std::uint64_t seed);

    void seed(std::uint64_t seed);

    // The next 32-bit word in stream order.
    std::uint32_t nextWord();

    // Discards the unread words of a begun step, so the next game starts a step.
    void alignToStep() { m_next = 2 * Lanes; }

    // The generator state; valid for bulk use only after alignToStep().
    State &state() { return m_state; }

    // Advances every lane once and stores their outputs.
    static void step(State &state, std::uint64_t (&out)[Lanes]);

private:
    State m_state{};
    std::uint64_t m_out[Lanes]{};
    int m_next = 2 * Lanes; // words of m_out already read
};
