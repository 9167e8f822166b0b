// SPDX-License-Identifier: MIT
#pragma once
// The statistics of the two strategies. Index 0 is keeping the first door
// ("ej dörrbyte"), index 1 switching ("dörrbyte"). Module-level state for the
// whole process, zero until the first run.

#include "ProgressWindow.h"

#include <QString>
#include <QtGlobal>

inline constexpr qint32 GamesPerProgressStep = 100000;

extern QString ScenarioName[2];
extern qint32 Repetitions[2];
extern qint32 Wins[2];
extern long double WinProbability[2];
extern bool ScenarioDone[2];

// The member of each pair that scenario `kind` uses: 0 for keeping the door,
// 1 for switching. Only 0 and 1 are scenarios; debug builds stop at anything
// else, release builds take it as switching rather than reading past the pairs.
inline int scenarioIndex(quint8 kind)
{
    Q_ASSERT_X(kind <= 1, "scenarioIndex", "no such scenario");
    return kind == 0 ? 0 : 1;
}

// Seeds the random stream, names the scenarios and clears the done flags.
void startUp();

// Plays Repetitions[kind] games of scenario `kind` and stores Wins[kind] and
// WinProbability[kind]. The progress window is created, shown, stepped once
// per 100000 games, and closed and destroyed on every path. Should an
// exception escape, Wins[kind] holds the count reached and WinProbability[kind]
// is left as it was.
void runScenario(quint8 kind, const ProgressFactory &createProgress);
