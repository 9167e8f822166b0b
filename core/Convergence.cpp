// SPDX-License-Identifier: MIT
#include "Convergence.h"

#include "GameKernel.h"

#include <algorithm>
#include <cmath>

namespace {

// Games per kernel call between two looks at keepGoing: a few milliseconds
// of play, and whole steps so no word of the stream is skipped.
constexpr quint64 BlockGames = quint64{1} << 22;
constexpr quint64 Lanes = GameStream::Lanes;

// One strategy's run; points[i] receives its wins after checkpoints[i] games.
bool playStrategy(GameStream &stream, int kind, const std::vector<quint64> &checkpoints,
                  std::vector<ConvergencePoint> &points, quint64 playedBefore,
                  const KeepGoing &keepGoing)
{
    quint64 played = 0; // always whole steps
    quint64 matches = 0;
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const quint64 target = checkpoints[i];
        const quint64 whole = target - target % Lanes;
        while (played < whole) {
            const quint64 block = std::min(whole - played, BlockGames);
            matches += countMatches(stream, block);
            played += block;
            if (!keepGoing(playedBefore + played))
                return false;
        }
        quint64 matchesAt = matches;
        if (const quint64 rest = target % Lanes) {
            if (i + 1 == checkpoints.size()) {
                // The run's last step: its unread words go, as at the end of any run.
                matchesAt += countMatches(stream, rest);
            } else {
                // The first games of the next step, counted on a copy; the run
                // plays the whole step later.
                GameStream ahead = stream;
                matchesAt += countMatches(ahead, rest);
            }
        }
        ConvergencePoint &point = points[i];
        point.games = target;
        if (kind == 0)
            point.keepWins = matchesAt;
        else
            point.switchWins = target - matchesAt;
    }
    return keepGoing(playedBefore + checkpoints.back());
}

double bandHalfWidth(double p, quint64 n)
{
    return 1.96 * std::sqrt(p * (1.0 - p) / static_cast<double>(n));
}

} // namespace

std::vector<quint64> convergenceCheckpoints(quint64 games, int count)
{
    std::vector<quint64> at;
    if (games == 0 || count < 1)
        return at;
    at.push_back(1);
    const double top = std::log(static_cast<double>(games));
    for (int i = 1; i < count; ++i) {
        // Where the log scale crowds the small counts together, the next
        // count takes the place of a repeated one.
        const auto n = static_cast<quint64>(std::llround(std::exp(top * i / (count - 1))));
        const quint64 next = std::min(games, std::max(at.back() + 1, n));
        if (next > at.back())
            at.push_back(next);
    }
    if (at.back() != games)
        at.push_back(games);
    return at;
}

bool playConvergence(GameStream &stream, const std::vector<quint64> &checkpoints,
                     std::vector<ConvergencePoint> &points, const KeepGoing &keepGoing)
{
    points.assign(checkpoints.size(), ConvergencePoint{});
    if (checkpoints.empty())
        return true;
    return playStrategy(stream, 0, checkpoints, points, 0, keepGoing) &&
           playStrategy(stream, 1, checkpoints, points, checkpoints.back(), keepGoing);
}

double bandLow(double p, quint64 n)
{
    return std::max(0.0, p - bandHalfWidth(p, n));
}

double bandHigh(double p, quint64 n)
{
    return std::min(1.0, p + bandHalfWidth(p, n));
}
