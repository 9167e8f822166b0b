// SPDX-License-Identifier: MIT
#include "Variants.h"

#include "GameKernel.h"

#include <algorithm>
#include <utility>

namespace {

constexpr quint64 BlockGames = quint64{1} << 20;

bool isMainGame(const Variant &v)
{
    return v.doors == 3 && v.opened == 1 && v.host == VariantHost::Knowing;
}

} // namespace

bool isValid(const Variant &v)
{
    return v.doors >= MinDoors && v.doors <= MaxDoors && v.opened >= 1 && v.opened <= v.doors - 2;
}

double exactKeep(const Variant &v)
{
    return v.host == VariantHost::Knowing ? 1.0 / v.doors : 1.0 / (v.doors - v.opened);
}

double exactSwitch(const Variant &v)
{
    const double n = v.doors;
    const double k = v.opened;
    return v.host == VariantHost::Knowing ? (n - 1) / (n * (n - k - 1)) : 1.0 / (n - k);
}

double exactDiscarded(const Variant &v)
{
    return v.host == VariantHost::Knowing ? 0.0 : double(v.opened) / v.doors;
}

StreamWords::StreamWords(GameStream &stream) : m_state(stream.state())
{
    stream.alignToStep();
}

void StreamWords::refill()
{
    std::uint64_t out[GameStream::Lanes];
    GameStream::step(m_state, out);
    for (int l = 0; l < GameStream::Lanes; ++l) {
        m_words[2 * l] = static_cast<std::uint32_t>(out[l] >> 32);
        m_words[2 * l + 1] = static_cast<std::uint32_t>(out[l]);
    }
    m_at = 0;
}

VariantTally playVariantLiteral(StreamWords &words, const Variant &v, quint64 games)
{
    const int n = v.doors;
    const int k = v.opened;
    VariantTally tally;
    for (quint64 g = 0; g < games; ++g) {
        ++tally.games;
        const int car = words.below(n);
        const int pick = words.below(n);

        // The doors the host may open, in door order.
        int mayOpen[MaxDoors];
        int e = 0;
        for (int d = 0; d < n; ++d) {
            if (d != pick && (v.host == VariantHost::Random || d != car))
                mayOpen[e++] = d;
        }
        // A partial shuffle draws the k doors he opens, or the e - k he
        // leaves shut when those are fewer.
        const bool drawOpened = k < e - k;
        const int drawn = drawOpened ? k : e - k;
        for (int i = 0; i < drawn; ++i) {
            const int j = i + (e - i > 1 ? words.below(e - i) : 0);
            std::swap(mayOpen[i], mayOpen[j]);
        }
        bool open[MaxDoors] = {};
        for (int i = drawOpened ? 0 : drawn; i < (drawOpened ? drawn : e); ++i)
            open[mayOpen[i]] = true;

        if (open[car]) {
            ++tally.discarded;
            continue;
        }
        if (pick == car)
            ++tally.keepWins;

        int closed[MaxDoors];
        int c = 0;
        for (int d = 0; d < n; ++d) {
            if (d != pick && !open[d])
                closed[c++] = d;
        }
        const int switchTo = closed[c > 1 ? words.below(c) : 0];
        if (switchTo == car)
            ++tally.switchWins;
    }
    return tally;
}

VariantTally playVariantFast(StreamWords &words, const Variant &v, quint64 games)
{
    const int n = v.doors;
    const int k = v.opened;
    const int closedOthers = n - 1 - k;
    quint64 keep = 0, change = 0, discarded = 0;
    // Each game reads a fixed number of words except where the literal loop's
    // host draws only over the picked car; the tallies are sums of 0/1 terms
    // rather than branches, which the processor could not predict.
    if (v.host == VariantHost::Knowing && closedOthers == 1) {
        for (quint64 g = 0; g < games; ++g) {
            const int car = words.below(n);
            const bool same = car == words.below(n);
            // Over the picked car the host chooses which door stays shut; it
            // decides nothing, but the word is his.
            if (same)
                words.next();
            keep += same;
            change += !same;
        }
    } else if (v.host == VariantHost::Knowing) {
        for (quint64 g = 0; g < games; ++g) {
            const int car = words.below(n);
            const bool same = car == words.below(n);
            // Past a wrong pick the car is one of the closed doors the switch
            // chooses from.
            const bool hit = words.below(closedOthers) == 0;
            keep += same;
            change += !same & hit;
        }
    } else if (closedOthers == 1) {
        for (quint64 g = 0; g < games; ++g) {
            const int car = words.below(n);
            const int pick = words.below(n);
            // The host keeps the car hidden only by choosing its place in the
            // list of the doors other than the pick.
            const int leftShut = words.below(n - 1);
            const bool same = car == pick;
            const bool revealed = !same & (leftShut != car - (pick < car));
            discarded += revealed;
            keep += same;
            change += !same & !revealed;
        }
    } else {
        for (quint64 g = 0; g < games; ++g) {
            const int car = words.below(n);
            const bool same = car == words.below(n);
            // Opening k of the n - 1 other doors, the host misses the car with
            // probability (n-1-k)/(n-1).
            const bool revealed = !same & (words.below(n - 1) < k);
            const bool hit = words.below(closedOthers) == 0;
            discarded += revealed;
            keep += same;
            change += !same & !revealed & hit;
        }
    }
    VariantTally tally;
    tally.games = games;
    tally.keepWins = keep;
    tally.switchWins = change;
    tally.discarded = discarded;
    return tally;
}

bool playVariant(GameStream &stream, const Variant &v, quint64 games, VariantTally &tally,
                 const VariantKeepGoing &keepGoing)
{
    tally = VariantTally{};
    if (isMainGame(v)) {
        for (quint64 played = 0; played < games;) {
            const quint64 block = std::min(games - played, BlockGames);
            const quint64 matches = countMatches(stream, block);
            tally.games += block;
            tally.keepWins += matches;
            tally.switchWins += block - matches;
            played += block;
            if (!keepGoing(played))
                return false;
        }
        return true;
    }
    StreamWords words(stream);
    for (quint64 played = 0; played < games;) {
        const quint64 block = std::min(games - played, BlockGames);
        const VariantTally part = playVariantFast(words, v, block);
        tally.games += part.games;
        tally.keepWins += part.keepWins;
        tally.switchWins += part.switchWins;
        tally.discarded += part.discarded;
        played += block;
        if (!keepGoing(played))
            return false;
    }
    return true;
}
