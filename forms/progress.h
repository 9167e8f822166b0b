#pragma once
// TprogressFrm: the small window that stands on screen while a run plays.
// It has no logic of its own; the run drives it through ProgressWindow.
//
// The run blocks the user-interface thread. To appear at all and to keep its
// bar moving the window lets the event loop work when it is shown and at most
// every FrameInterval after that, with user input left out: paint, expose and
// the window system's other events go through, and so do timers, posted events
// and queued calls of every object. Mouse and keyboard input and close
// requests stay queued until the run has ended. That is why the main window
// starts no command while a run plays. The bar itself repaints at once when a
// step changes what it shows.

#include "ProgressWindow.h"

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

namespace Ui {
class progressFrm;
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
    void letPaintThrough();

    std::unique_ptr<Ui::progressFrm> ui;
    int m_position = 0;
    int m_step = 10;
    QElapsedTimer m_sinceFrame;
};
