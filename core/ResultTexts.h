// SPDX-License-Identifier: MIT
#pragma once
// The texts that report results: one scenario's summary, and both summaries
// with the conclusion. Lines are separated by CR LF.

#include <QString>
#include <QtGlobal>

QString scenarioSummary(quint8 kind);
QString resultsAndConclusion();
