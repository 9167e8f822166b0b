// SPDX-License-Identifier: MIT
// Shows every window on a real X display and saves pictures of them, the
// ones kept under docs/: the main window, the summary after a run of
// "Byt dörr" in the message dialog, the count dialog, the progress window
// half way through a run, the about dialog, the window where the game is
// played by hand, the convergence chart after a run and the variants window
// after three runs.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootwindows docs
#include "Application.h"
#include "GameStream.h"
#include "InternalFunctionInputWin.h"
#include "PlayWin.h"
#include "ResultTexts.h"
#include "Scenario.h"
#include "aboutWin.h"
#include "chart.h"
#include "main.h"
#include "message.h"
#include "progress.h"
#include "variants.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

namespace {

// Lets the window system show what was asked for and the window paint it.
void settle()
{
    QEventLoop wait;
    QTimer::singleShot(500, &wait, &QEventLoop::quit);
    wait.exec();
}

// Waits until a run of an exploring window has ended, then lets it paint.
template <class Window> void waitForRun(Window *window)
{
    QEventLoop wait;
    QObject::connect(window, &Window::runEnded, &wait, &QEventLoop::quit);
    window->startRun();
    wait.exec();
    settle();
}

void press(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shootwindows <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    int status = 0;
    const auto save = [&](QWidget &window, const char *name) {
        if (!window.grab().save(folder.filePath(QLatin1String(name))))
            status = 1;
    };

    TmainFrm mainFrm;
    mainFrm.show();
    settle();
    save(mainFrm, "main.png");

    // The summary of a run of 10000000 games of switching.
    Repetitions[1] = 10000000;
    Wins[1] = 6666512;
    WinProbability[1] = 0.6666512L;
    TmessageFrm message(&mainFrm);
    message.setMessage(scenarioSummary(1));
    message.show();
    settle();
    save(message, "message.png");
    message.hide();

    TInternalFunctionInput count(&mainFrm);
    count.setQuestion(TmainFrm::tr("Ange antalet repetitioner av scenariot. Högre antal ger "
                                   "säkrare resultat. 10000000 rekommenderas."));
    count.setProposal(QStringLiteral("10000000"));
    count.show();
    settle();
    save(count, "count.png");
    count.hide();

    TprogressFrm progress(&mainFrm);
    progress.showWindow();
    progress.setMin(1);
    progress.setMax(10000000);
    progress.setStep(100000);
    for (int i = 0; i < 50; ++i)
        progress.stepIt();
    progress.closeWindow();
    save(progress, "progress.png");

    Tabout about(&mainFrm);
    about.show();
    settle();
    save(about, "about.png");
    about.hide();

    // A game played to its end (the car behind B, A picked, switched), 100
    // games of each strategy in the tally, and the nine cases open with the
    // game's row.
    bool first = true;
    TplayFrm play(&mainFrm, [first](int doors) mutable {
        const bool carBehindB = first;
        first = false;
        return carBehindB ? 1 : HandGame::programStream()(doors);
    });
    play.findChild<QAbstractButton *>(QStringLiteral("chkAnimate"))->setChecked(false);
    play.show();
    press(&play, "btnWhy");
    press(&play, "btnPlayMany");
    play.findChild<QComboBox *>(QStringLiteral("cmbStrategy"))->setCurrentIndex(1);
    press(&play, "btnPlayMany");
    press(&play, "doorA");
    press(&play, "btnSwitch");
    settle();
    save(play, "play.png");
    play.hide();

    // The chart after a run of the proposed count, from a fixed seed so the
    // picture can be taken again.
    mainFrm.showChart();
    auto *chart = mainFrm.findChild<TchartFrm *>();
    chart->resize(760, 560);
    GameStream::instance().seed(2026);
    waitForRun(chart);
    save(*chart, "chart.png");
    chart->close();

    // The variants window after three settings, one run after the other.
    mainFrm.showVariants();
    auto *variants = mainFrm.findChild<TvariantsFrm *>();
    const struct
    {
        const char *doors, *opened;
        int host;
    } settings[] = {{"3", "1", 0}, {"100", "98", 0}, {"10", "3", 1}};
    for (const auto &s : settings) {
        variants->findChild<QLineEdit *>(QStringLiteral("edtDoors"))
            ->setText(QLatin1String(s.doors));
        variants->findChild<QLineEdit *>(QStringLiteral("edtOpened"))
            ->setText(QLatin1String(s.opened));
        variants->findChild<QComboBox *>(QStringLiteral("cbHost"))->setCurrentIndex(s.host);
        waitForRun(variants);
    }
    save(*variants, "variants.png");
    return status;
}
