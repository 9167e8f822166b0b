// Shows the main window, the progress window half way through a run, the
// about dialog and the window where the game is played by hand on a real X
// display and saves pictures of them, the ones kept under docs/:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootwindows docs
#include "Application.h"
#include "PlayWin.h"
#include "aboutWin.h"
#include "main.h"
#include "progress.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void press(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

// A game played to its end (the car behind B, A picked, switched), 100 games
// of each strategy in the tally, and the nine cases open with the game's row.
void shootPlay(QWidget &owner, const QDir &folder, int &status, std::function<void()> done)
{
    bool first = true;
    auto *play = new TplayFrm(&owner, [first](int count) mutable {
        const bool carBehindB = first;
        first = false;
        return carBehindB ? 1 : HandGame::programStream()(count);
    });
    play->findChild<QAbstractButton *>(QStringLiteral("chkAnimate"))->setChecked(false);
    play->show();
    press(play, "btnWhy");
    press(play, "btnPlayMany");
    play->findChild<QComboBox *>(QStringLiteral("cmbStrategy"))->setCurrentIndex(1);
    press(play, "btnPlayMany");
    press(play, "doorA");
    press(play, "btnSwitch");
    QTimer::singleShot(500, play, [=, &status] {
        if (!play->grab().save(folder.filePath(QStringLiteral("play.png"))))
            status = 1;
        done();
    });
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
            about->close();
            shootPlay(mainFrm, folder, status, [&] { app.quit(); });
        });
    });
    app.exec();
    return status;
}
