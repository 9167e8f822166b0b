// SPDX-License-Identifier: MIT
#include "Scenario.h"

#include "GameKernel.h"
#include "RunTime.h"

#include <algorithm>

QString ScenarioName[2];
qint32 Repetitions[2];
qint32 Wins[2];
long double WinProbability[2];
bool ScenarioDone[2];

void startUp()
{
    Randomize();
    ScenarioName[1] = QStringLiteral("dörrbyte");
    ScenarioName[0] = QStringLiteral("ej dörrbyte");
    ScenarioDone[0] = false;
    ScenarioDone[1] = false;
}

namespace {

// Closes the window of a run that failed. The run's own exception is the one
// to report; a second one from closing is dropped rather than let it end the
// program.
void closeAfterFailure(ProgressWindow &window) noexcept
{
    try {
        window.closeWindow();
    } catch (...) {
    }
}

} // namespace

void runScenario(quint8 kind, const ProgressFactory &createProgress)
{
    const int k = scenarioIndex(kind);
    const qint32 repetitions = Repetitions[k];
    qint32 &wins = Wins[k];

    const std::unique_ptr<ProgressWindow> progress = createProgress();
    progress->showWindow();
    try {
        progress->setMin(1);
        if (repetitions > 0)
            progress->setMax(repetitions);
        progress->setStep(GamesPerProgressStep);

        wins = 0;
        GameStream &stream = GameStream::instance();
        for (qint32 played = 0; played < repetitions;) {
            const qint32 block = std::min(repetitions - played, GamesPerProgressStep);
            const auto matches =
                static_cast<qint32>(countMatches(stream, static_cast<quint64>(block)));
            wins += k == 0 ? matches : block - matches;
            played += block;
            if (played % GamesPerProgressStep == 0)
                progress->stepIt();
        }
    } catch (...) {
        closeAfterFailure(*progress);
        throw;
    }
    progress->closeWindow();
    WinProbability[k] = static_cast<long double>(wins) / static_cast<long double>(repetitions);
}
