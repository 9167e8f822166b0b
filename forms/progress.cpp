// SPDX-License-Identifier: MIT
#include "progress.h"

#include "DialogLook.h"

#include "ui_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

constexpr qint64 FrameIntervalMs = 40;
// The longest a run waits for the window system to put the window on screen.
constexpr qint64 ShowWaitMs = 300;

} // namespace

TprogressFrm::TprogressFrm(QWidget *owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::TprogressFrm>())
{
    m_ui->setupUi(this);
    DialogLook::setFixedDialog(this, DialogLook::CloseBox::Hidden);
}

TprogressFrm::~TprogressFrm() = default;

void TprogressFrm::showWindow()
{
    // Centred by its frame, whose size is known once the window exists.
    create();
    DialogLook::centreOnScreen(this);
    show();
    waitUntilOnScreen();
    repaint();
    letFrameThrough();
}

void TprogressFrm::setMin(int value)
{
    m_ui->ProgressBar->setMinimum(value);
    showPosition();
}

void TprogressFrm::setMax(int value)
{
    m_ui->ProgressBar->setMaximum(value);
    showPosition();
}

void TprogressFrm::setStep(int value)
{
    m_step = value;
}

void TprogressFrm::stepIt()
{
    m_position += m_step;
    if (m_sinceFrame.elapsed() >= FrameIntervalMs)
        letFrameThrough();
}

void TprogressFrm::closeWindow()
{
    // The steps since the last frame are painted before the window goes.
    showPosition();
    repaint();
    hide();
}

void TprogressFrm::showPosition()
{
    // Below the range the bar is empty, past it full.
    m_ui->ProgressBar->setValue(
        qBound(m_ui->ProgressBar->minimum(), m_position, m_ui->ProgressBar->maximum()));
}

void TprogressFrm::waitUntilOnScreen()
{
    QWindow *window = windowHandle();
    if (!window || window->isExposed())
        return;
    QElapsedTimer waited;
    waited.start();
    QEventLoop wait;
    QTimer check;
    connect(&check, &QTimer::timeout, &wait, [&] {
        if (window->isExposed() || waited.elapsed() >= ShowWaitMs)
            wait.quit();
    });
    check.start(1);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TprogressFrm::letFrameThrough()
{
    showPosition();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceFrame.restart();
}

void TprogressFrm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
