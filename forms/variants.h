// SPDX-License-Identifier: MIT
#pragma once
// TvariantsFrm: the variants of the game. The user sets the number of doors,
// how many the host opens and whether he knows where the car is, plays a
// chosen number of games in a worker thread and gets a row in the table:
// the simulated share of wins for keeping and for switching beside the exact
// values, and for the random host the share of games discarded because he
// showed the car. Rows accumulate so settings can be compared.
//
// A non-modal window that the main window creates once and shows again; runs
// are cancelled like the chart's (ExploreRuns).

#include "Variants.h"
#include "WorkerRun.h"

#include <QFuture>
#include <QWidget>

#include <memory>

namespace Ui {
class TvariantsFrm;
}

class TvariantsFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TvariantsFrm(QWidget *owner = nullptr);
    ~TvariantsFrm() override;

    // "Kör": settings that are empty, no number or out of range do nothing.
    void startRun();
    void cancelRun();
    bool isRunning() const { return m_run.isRunning(); }

signals:
    void runEnded(bool completed);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void doorsChanged();
    void finishRun(const QFuture<VariantTally> &future);
    // The progress bar, status and runEnded of a run that did not finish.
    void showCancelled();
    void addResultRow(const VariantTally &tally);

    std::unique_ptr<Ui::TvariantsFrm> m_ui;
    Variant m_variant;
    WorkerRun<VariantTally> m_run;
};
