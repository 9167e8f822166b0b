// Shows the main window, the progress window half way through a run, the
// about dialog, the window where the game is played by hand, the convergence
// chart after a run and the variants window after three runs on a real X
// display and saves pictures of them, the ones kept under docs/:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootwindows docs
#include "Application.h"
#include "GameStream.h"
#include "PlayWin.h"
#include "aboutWin.h"
#include "chart.h"
#include "main.h"
#include "progress.h"
#include "variants.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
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

    // The variants window after three settings, one run after the other.
    const auto shootVariants = [&] {
        mainFrm.ShowVariants();
        auto *variants = mainFrm.findChild<TvariantsFrm *>();
        const struct
        {
            const char *doors, *opened;
            int host;
        } settings[] = {{"3", "1", 0}, {"100", "98", 0}, {"10", "3", 1}};
        auto next = std::make_shared<int>(0);
        const auto runNext = [=, &app, &status, &folder] {
            if (*next == 3) {
                QTimer::singleShot(300, variants, [=, &app, &status, &folder] {
                    if (!variants->grab().save(folder.filePath(QStringLiteral("variants.png"))))
                        status = 1;
                    app.quit();
                });
                return;
            }
            const auto &s = settings[(*next)++];
            variants->findChild<QLineEdit *>(QStringLiteral("edtDoors"))
                ->setText(QLatin1String(s.doors));
            variants->findChild<QLineEdit *>(QStringLiteral("edtOpened"))
                ->setText(QLatin1String(s.opened));
            variants->findChild<QComboBox *>(QStringLiteral("cbHost"))->setCurrentIndex(s.host);
            variants->startRun();
        };
        QObject::connect(variants, &TvariantsFrm::runEnded, variants, runNext);
        runNext();
    };

    // The chart after a run of the proposed count, from a fixed seed so the
    // picture can be taken again.
    const auto shootChart = [&] {
        mainFrm.ShowChart();
        auto *chart = mainFrm.findChild<TchartFrm *>();
        chart->resize(760, 560);
        GameStream::instance().seed(2026);
        QObject::connect(chart, &TchartFrm::runEnded, chart, [&, chart] {
            QTimer::singleShot(300, chart, [&, chart] {
                if (!chart->grab().save(folder.filePath(QStringLiteral("chart.png"))))
                    status = 1;
                chart->close();
                shootVariants();
            });
        });
        chart->startRun();
    };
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
            shootPlay(mainFrm, folder, status, [&] { shootChart(); });
        });
    });
    app.exec();
    return status;
}
