// Shows every window on a real X display and saves pictures of them, the
// ones kept under docs/: the main window, the summary after a run of
// "Byt dörr" in the message dialog, the count dialog, the progress window
// half way through a run and the about dialog.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootwindows docs
#include "Application.h"
#include "InternalFunctionInputWin.h"
#include "ResultTexts.h"
#include "Scenario.h"
#include "aboutWin.h"
#include "main.h"
#include "message.h"
#include "progress.h"

#include <QDir>
#include <QEventLoop>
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
    message.setMessage(ScenarioSummary(1));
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
    return status;
}
