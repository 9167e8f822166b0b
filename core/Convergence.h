// SPDX-License-Identifier: MIT
#pragma once
// The running share of wins of both strategies, taken at checkpoints spread
// evenly on a logarithmic scale from 1 to the number of games. Both strategies
// play their own games from the stream, first keeping, then switching, each
// run starting on a fresh step like a scenario run. The value at a checkpoint
// n is exactly what countMatches() reports for the first n games of that run.

#include "GameStream.h"

#include <QtGlobal>

#include <functional>
#include <vector>

struct ConvergencePoint
{
    quint64 games = 0;
    quint64 keepWins = 0;
    quint64 switchWins = 0;
};

// min(count, games) distinct game counts from 1 to `games`, ascending, both
// ends included, evenly spread on a log scale except where whole numbers crowd.
std::vector<quint64> convergenceCheckpoints(quint64 games, int count = 200);

// Told the games played so far (of twice the last checkpoint); returns false
// to stop the run.
using KeepGoing = std::function<bool(quint64 played)>;

// Plays both strategies up to the last checkpoint and fills `points`, one per
// checkpoint. Returns false when keepGoing stopped it; `points` is then
// incomplete and should be dropped.
bool playConvergence(GameStream &stream, const std::vector<quint64> &checkpoints,
                     std::vector<ConvergencePoint> &points, const KeepGoing &keepGoing);

// The edges of the 95 % band around p after n games: p -+ 1.96 sqrt(p(1-p)/n),
// kept within 0..1.
double bandLow(double p, quint64 n);
double bandHigh(double p, quint64 n);
