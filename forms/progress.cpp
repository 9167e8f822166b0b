#include "progress.h"

#include "message.h"
#include "ui_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

constexpr qint64 FrameIntervalMs = 40;

} // namespace

TprogressFrm::TprogressFrm(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::progressFrm>())
{
    ui->setupUi(this);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

TprogressFrm::~TprogressFrm() = default;

void TprogressFrm::showWindow()
{
    // Centred by its frame, whose size is known once the window exists.
    create();
    DialogLook::centreOnScreen(this);
    show();
    // The window system maps the window in its own time; the frames that
    // stepIt() lets through paint it once it is exposed.
    letPaintThrough();
}

void TprogressFrm::setMin(int value)
{
    ui->ProgressBar->setMinimum(value);
    ui->ProgressBar->setValue(
        qBound(ui->ProgressBar->minimum(), m_position, ui->ProgressBar->maximum()));
}

void TprogressFrm::setMax(int value)
{
    ui->ProgressBar->setMaximum(value);
    ui->ProgressBar->setValue(
        qBound(ui->ProgressBar->minimum(), m_position, ui->ProgressBar->maximum()));
}

void TprogressFrm::setStep(int value)
{
    m_step = value;
}

void TprogressFrm::stepIt()
{
    m_position += m_step;
    // Below the range the bar is empty, past it full.
    ui->ProgressBar->setValue(
        qBound(ui->ProgressBar->minimum(), m_position, ui->ProgressBar->maximum()));
    if (m_sinceFrame.elapsed() >= FrameIntervalMs)
        letPaintThrough();
}

void TprogressFrm::closeWindow()
{
    hide();
}

void TprogressFrm::letPaintThrough()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceFrame.restart();
}

void TprogressFrm::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
