// SPDX-License-Identifier: MIT
#pragma once
// TprogressFrm: the small window that stands on screen while a run plays.
// It has no logic of its own; the run drives it through ProgressWindow.
//
// The run blocks the user-interface thread, so the window handles no input
// while it is shown. Before the first game it waits, at most ShowWaitMs,
// until the window system has put the window on screen, and paints it. After
// that it lets a frame through at most every FrameIntervalMs: the bar is set
// to the steps taken so far, and every pending event except user input is
// handled (paint and expose, but also timers and posted calls). The bar is
// not set between frames; closing sets and paints it once more, so it shows
// the last step before the window goes. Because timers and queued calls do
// run, the main window starts no command while a run plays.

#include "ProgressWindow.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

namespace Ui {
class TprogressFrm;
}

class TprogressFrm : public QDialog, public ProgressWindow
{
    Q_OBJECT

public:
    explicit TprogressFrm(QWidget *owner = nullptr);
    ~TprogressFrm() override;

    void showWindow() override;
    void setMin(int value) override;
    void setMax(int value) override;
    void setStep(int value) override;
    void stepIt() override;
    void closeWindow() override;

protected:
    // The run owns the window: the close box does nothing while it is shown.
    void closeEvent(QCloseEvent *event) override;

    // The bar's position as the run has moved it; starts at 0.
    int position() const { return m_position; }

private:
    void showPosition();
    void waitUntilOnScreen();
    void letFrameThrough();

    std::unique_ptr<Ui::TprogressFrm> m_ui;
    int m_position = 0;
    int m_step = 10;
    QElapsedTimer m_sinceFrame;
};
