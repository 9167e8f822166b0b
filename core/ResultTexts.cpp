// SPDX-License-Identifier: MIT
#include "ResultTexts.h"

#include "RunTime.h"
#include "Scenario.h"

#include <QCoreApplication>

// Builds the report texts from the scenario globals without playing any games. scenarioSummary()
// formats one scenario as four lines; resultsAndConclusion() joins both summaries and adds a
// verdict, so the text reflects whatever those globals hold at the time of the call.
QString scenarioSummary(quint8 kind)
{
    const int k = scenarioIndex(kind);
    return AnsiUpperCase(ScenarioName[k]) + QStringLiteral("\r\n") +
           QCoreApplication::translate("ResultTexts", "Antal repetitioner=") +
           IntToStr(Repetitions[k]) + QStringLiteral("\r\n") +
           QCoreApplication::translate("ResultTexts", "Antal vinster=") + IntToStr(Wins[k]) +
           QStringLiteral("\r\n") + QCoreApplication::translate("ResultTexts", "P(vinst)=") +
           FloatToStr(WinProbability[k]);
}

QString resultsAndConclusion()
{
    const long double keep = WinProbability[0];
    const long double change = WinProbability[1];
    QString verdict;
    // Compares the stored values exactly, not their 15-digit texts, so two shares that print alike
    // could still be ranked. Before the first run both are zero and count as equal.
    if (keep == change)
        verdict =
            QCoreApplication::translate("ResultTexts", "P(vinst, EJ DÖRRBYTE)=P(vinst, DÖRRBYTE)");
    else if (keep < change)
        verdict =
            QCoreApplication::translate("ResultTexts", "P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)");
    else
        verdict =
            QCoreApplication::translate("ResultTexts", "P(vinst, EJ DÖRRBYTE)>P(vinst, DÖRRBYTE)");
    return scenarioSummary(0) + QStringLiteral("\r\n\r\n") + scenarioSummary(1) +
           QStringLiteral("\r\n\r\n") + QCoreApplication::translate("ResultTexts", "Slutsats: ") +
           verdict;
}
