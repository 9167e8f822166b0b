// Shows the main window, the progress window half way through a run and the
// about dialog on a real X display and saves pictures of them, the ones kept
// under docs/:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootwindows docs
#include "Application.h"
#include "aboutWin.h"
#include "main.h"
#include "progress.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shootwindows <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    TmainFrm mainFrm;
    mainFrm.show();
    int status = 0;
    QTimer::singleShot(500, &mainFrm, [&] {
        if (!mainFrm.grab().save(folder.filePath(QStringLiteral("main.png"))))
            status = 1;
        TprogressFrm progress(&mainFrm);
        progress.showWindow();
        progress.setMin(1);
        progress.setMax(10000000);
        progress.setStep(100000);
        for (int i = 0; i < 50; ++i)
            progress.stepIt();
        if (!progress.grab().save(folder.filePath(QStringLiteral("progress.png"))))
            status = 1;
        progress.closeWindow();
        auto *about = new Tabout(&mainFrm);
        about->show();
        QTimer::singleShot(500, &mainFrm, [&, about] {
            if (!about->grab().save(folder.filePath(QStringLiteral("about.png"))))
                status = 1;
            app.quit();
        });
    });
    app.exec();
    return status;
}
