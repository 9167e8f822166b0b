// SPDX-License-Identifier: MIT
#include "main.h"

#include "Application.h"

#include "DialogLook.h"
#include "ExploreRuns.h"
#include "InternalFunctionInputWin.h"
#include "PlayWin.h"
#include "ResultTexts.h"
#include "RunTime.h"
#include "Scenario.h"
#include "aboutWin.h"
#include "chart.h"
#include "message.h"
#include "progress.h"
#include "ui_main.h"
#include "variants.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define CHANS_WATCH_XCB_DESTROY 1
#endif

namespace {

// The window's client area as the form lays it out.
constexpr QSize ClientSize(688, 426);

} // namespace

TmainFrm::TmainFrm(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::TmainFrm>())
{
    m_ui->setupUi(this);
    m_progressFactory = [this] { return std::make_unique<TprogressFrm>(this); };

    // Children anchored left, top and right follow their parent's width.
    const int clientWidth = ClientSize.width();
    const std::initializer_list<QWidget *> anchored = {
        m_ui->shpBk,           m_ui->bevelTop, m_ui->cgInfo,           m_ui->cgControls,
        m_ui->lblInfo,         m_ui->reInfo,   m_ui->lblControlDescr1, m_ui->lblControlDescr2,
        m_ui->lblControlDescr3};
    for (QWidget *w : anchored) {
        const int parentWidth =
            w->parentWidget() == m_ui->centralwidget ? clientWidth : w->parentWidget()->width();
        m_rightAnchors.push_back({w, parentWidth - w->geometry().right() - 1});
    }

    // The menu bar comes on top of the client area.
    resize(ClientSize.width(), ClientSize.height() + menuBar()->sizeHint().height());
    DialogLook::centreOnScreen(this);

    // The problem text has no box of its own: it is drawn straight onto its
    // group, in whatever colour the group paints.
    m_ui->reInfo->viewport()->setAutoFillBackground(false);
    applyColours();

    const auto bind = [this](auto *sender, auto signal, void (TmainFrm::*command)()) {
        connect(sender, signal, this, [this, command] { runCommand(command); });
    };
    bind(m_ui->btnDoNotChange, &QPushButton::clicked, &TmainFrm::SimulateCaseChangeNot);
    bind(m_ui->btnDoChange, &QPushButton::clicked, &TmainFrm::SimulateCaseChange);
    bind(m_ui->btnShowResult, &QPushButton::clicked, &TmainFrm::ShowResults);
    bind(m_ui->mnuTest, &QMenu::aboutToShow, &TmainFrm::mnuTestClick);
    bind(m_ui->mnuTestChangeNot, &QAction::triggered, &TmainFrm::SimulateCaseChangeNot);
    bind(m_ui->mnuTestChange, &QAction::triggered, &TmainFrm::SimulateCaseChange);
    bind(m_ui->mnuTestResult, &QAction::triggered, &TmainFrm::ShowResults);
    bind(m_ui->mnuTestClose, &QAction::triggered, &TmainFrm::UserClose);
    bind(m_ui->mnuExploreChart, &QAction::triggered, &TmainFrm::showChart);
    bind(m_ui->mnuExploreVariants, &QAction::triggered, &TmainFrm::showVariants);
    bind(m_ui->mnuHelpAbout, &QAction::triggered, &TmainFrm::ShowAbout);
    bind(m_ui->mnuExplorePlay, &QAction::triggered, &TmainFrm::showPlay);

    FormCreate();
}

TmainFrm::~TmainFrm() = default;

void TmainFrm::FormCreate()
{
    m_ui->reInfo->setPlainText(
        tr("Individ I har vunnit en tävling och får därför tävla om en bil. Tävlingsledaren "
           "presenterar för I tre stycken dörrar: A, B och C. Bakom två av dörrarna finns "
           "leksaksbilar och bakom en av dörrarna finns den riktiga bilen. Individ I väljer dörr "
           "A. Sedan öppnar tävlingsledaren den dörr av de I inte har valt som innehåller en av "
           "leksaksbilarna, B. För att få maximalt hög sannolikhet att få den riktiga bilen, ska "
           "individ I stå kvar vid dörr A eller byta till dörr C?"));
    startUp();
}

void TmainFrm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TmainFrm::FormResize()
{
    // Parents come before their children in the list, so groups are sized first.
    for (const RightAnchor &anchor : m_rightAnchors) {
        QWidget *w = anchor.widget;
        const int width = w->parentWidget()->width() - w->x() - anchor.rightMargin;
        w->resize(qMax(0, width), w->height());
    }
    m_ui->reInfo->viewport()->update();
}

void TmainFrm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void TmainFrm::applyColours()
{
    // The banner's band is white; the step numbers take the user's colour
    // scheme.
    QPalette band = m_ui->shpBk->palette();
    band.setColor(QPalette::Window, Qt::white);
    m_ui->shpBk->setPalette(band);

    const QPalette window = palette();
    QPalette numbers = m_ui->lblNum1->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        numbers.setColor(group, QPalette::WindowText, window.color(group, QPalette::Highlight));
    for (QLabel *label : {m_ui->lblNum1, m_ui->lblNum2, m_ui->lblNum3})
        label->setPalette(numbers);
}

bool TmainFrm::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#ifdef CHANS_WATCH_XCB_DESTROY
    // The X window destroyed from outside (a window manager's destroy,
    // xdotool windowclose): the window is gone and cannot come back, so the
    // program ends. Every event loop stops, a run's included; no window is
    // asked whether it may close, since a run would refuse.
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY &&
            static_cast<const xcb_destroy_notify_event_t *>(message)->window == winId())
            QCoreApplication::exit(0);
    }
#endif
    return QMainWindow::nativeEvent(eventType, message, result);
}

void TmainFrm::closeEvent(QCloseEvent *event)
{
    // A run blocks the program; it ends before the window may close.
    if (m_running)
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

void TmainFrm::runCommand(void (TmainFrm::*command)())
{
    // A run plays to its end before anything else may start. The progress
    // window lets timers and queued calls through while it stands on screen,
    // so a command can be asked for in the middle of a run; it is dropped.
    if (m_running)
        return;
    // An exception is reported before it could unwind through the toolkit's
    // event handling.
    TApplication::runGuarded([&] { (this->*command)(); });
}

void TmainFrm::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter click the focused button, as Space does. The
    // buttons leave these keys to their window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget());
            button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void TmainFrm::psMessageBox(const QString &text)
{
    TmessageFrm dialog(this);
    dialog.setMessage(text);
    dialog.exec();
}

bool TmainFrm::AskRepetitionCount(const QString &question, const QString &proposal, QString &answer)
{
    TInternalFunctionInput dialog(this);
    dialog.setQuestion(question);
    dialog.setProposal(proposal);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    answer = dialog.answer();
    return accepted;
}

void TmainFrm::SimulateCaseChangeNot()
{
    simulateCase(0, tr("Scenariot där individ I inte byter dörr kommer nu att upprepas ett "
                       "flertal gånger, och antalet vinster kommer att sparas. Sedan bestäms "
                       "sannolikheten för att vinna den riktiga bilen."));
}

void TmainFrm::SimulateCaseChange()
{
    simulateCase(1, tr("Scenariot där individ I byter dörr kommer nu att upprepas ett flertal "
                       "gånger, och antalet vinster kommer att sparas. Sedan bestäms "
                       "sannolikheten för att vinna den riktiga bilen."));
}

void TmainFrm::simulateCase(quint8 kind, const QString &explanation)
{
    psMessageBox(explanation);
    QString answer;
    if (!AskRepetitionCount(tr("Ange antalet repetitioner av scenariot. Högre antal ger säkrare "
                               "resultat. 10000000 rekommenderas."),
                            QStringLiteral("10000000"), answer))
        return;
    // An empty, non-numeric or non-positive count ends the command silently.
    try {
        if (StrToInt(answer) <= 0)
            return;
        Repetitions[kind] = StrToInt(answer);
    } catch (const ConversionError &) {
        return;
    }

    ComputeScenario(kind);
    QString summary;
    FormatData(kind, summary);
    psMessageBox(summary);
    ScenarioDone[kind] = true;
    m_ui->btnShowResult->setEnabled(ScenarioDone[0] && ScenarioDone[1]);
    m_ui->lblNum3->setEnabled(m_ui->btnShowResult->isEnabled());
    m_ui->lblControlDescr3->setEnabled(m_ui->btnShowResult->isEnabled());
}

void TmainFrm::ComputeScenario(quint8 kind)
{
    m_running = true;
    struct ClearRunning
    {
        bool &flag;
        ~ClearRunning() { flag = false; }
    } clear{m_running};
    // A chart or variants run in the background is cancelled before this run
    // takes the random stream.
    ExploreRuns::stopAll();
    runScenario(kind, m_progressFactory);
}

void TmainFrm::FormatData(quint8 kind, QString &text)
{
    text = scenarioSummary(kind);
}

void TmainFrm::ShowResults()
{
    psMessageBox(resultsAndConclusion());
}

void TmainFrm::mnuTestClick()
{
    m_ui->mnuTestResult->setEnabled(m_ui->btnShowResult->isEnabled());
}

void TmainFrm::UserClose()
{
    close();
}

void TmainFrm::ShowAbout()
{
    Tabout dialog(this);
    dialog.exec();
}

namespace {

template <class Window> void showReused(Window *&window, QWidget *owner)
{
    if (!window)
        window = new Window(owner);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TmainFrm::showPlay()
{
    // Kept with its tally while the program runs.
    showReused(m_playWindow, this);
}

void TmainFrm::showChart()
{
    showReused(m_chartWindow, this);
}

void TmainFrm::showVariants()
{
    showReused(m_variantsWindow, this);
}
