// SPDX-License-Identifier: MIT
#pragma once
// Variants of the game: n doors, a host who opens k of the doors the contestant
// did not pick, and a host who either knows where the car is (and never opens
// its door) or opens k of the other doors at random. Games where the random
// host reveals the car count for neither strategy and are tallied apart.
// Switching picks uniformly among the closed doors other than the first pick.
//
// Every game is scored for both strategies. Doors are drawn from the program's
// stream with the same mapping as the main game: a draw below m from a word w
// is floor(m * w / 2^32).

#include "GameStream.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>

enum class VariantHost { Knowing, Random };

struct Variant
{
    int doors = 3;  // 3..MaxDoors
    int opened = 1; // 1..doors - 2
    VariantHost host = VariantHost::Knowing;
};

inline constexpr int MinDoors = 3;
inline constexpr int MaxDoors = 100;

bool isValid(const Variant &variant);

struct VariantTally
{
    quint64 games = 0; // all played, discarded ones included
    quint64 keepWins = 0;
    quint64 switchWins = 0;
    quint64 discarded = 0; // the random host showed the car

    quint64 counted() const { return games - discarded; }
};

// The exact probabilities: with the knowing host keeping wins 1/n and
// switching (n-1)/(n(n-k-1)); with the random host, given that the car stayed
// hidden, both 1/(n-k), and a game is discarded with probability k/n.
double exactKeep(const Variant &variant);
double exactSwitch(const Variant &variant);
double exactDiscarded(const Variant &variant);

// The stream's words in stream order, read from a fresh step on. Words of the
// last step begun stay unread when the reader goes.
class StreamWords
{
public:
    explicit StreamWords(GameStream &stream);

    std::uint32_t next()
    {
        if (m_at == 2 * GameStream::Lanes)
            refill();
        return m_words[m_at++];
    }
    // A uniform draw from 0..range-1.
    int below(int range)
    {
        return static_cast<int>((std::uint64_t{next()} * static_cast<std::uint32_t>(range)) >> 32);
    }

private:
    void refill();

    GameStream::State &m_state;
    std::uint32_t m_words[2 * GameStream::Lanes];
    int m_at = 2 * GameStream::Lanes;
};

// The game as it is played: the car's door, the first pick, the host opening
// k doors one by one from the list of doors he may open (a partial shuffle;
// when fewer doors stay shut than he opens, he draws those instead), then the
// switch among the remaining closed doors in door order. A draw is made only
// where there is a choice.
VariantTally playVariantLiteral(StreamWords &words, const Variant &variant, quint64 games);

// The same games reduced to what decides them: the car's and the pick's door,
// whether the random host hits the car, which closed door the switch takes.
// Where the host leaves one other door closed (k = n - 2) it reads the stream
// exactly as the literal loop does and gives the same tally; otherwise it reads
// a fixed number of words per game and agrees in distribution.
VariantTally playVariantFast(StreamWords &words, const Variant &variant, quint64 games);

using VariantKeepGoing = std::function<bool(quint64 played)>;

// A run of `games` games as the program plays it, in blocks between which
// keepGoing may stop it (returns false then). Three doors with one opened by
// the knowing host is the main game, played by the game kernel; the other
// variants take the fast path.
bool playVariant(GameStream &stream, const Variant &variant, quint64 games, VariantTally &tally,
                 const VariantKeepGoing &keepGoing);
