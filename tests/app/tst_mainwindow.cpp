#include "Application.h"
#include "DialogScript.h"
#include "Scenario.h"
#include "main.h"
#include "progress.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <stdexcept>

#ifdef CHANS_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

namespace {

template <class T = QWidget> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

DialogScript::Step pressKey(Qt::Key key, QString *seenText = nullptr, const char *label = "I")
{
    return [=](QDialog *dialog) {
        if (seenText)
            *seenText = child<QLabel>(dialog, label)->text();
        QTest::keyClick(dialog, key);
    };
}

// Types a count into the count dialog (over the selected proposal) and presses Enter.
DialogScript::Step typeCount(const QString &count)
{
    return [=](QDialog *dialog) {
        auto *edit = child<QLineEdit>(dialog, "A");
        if (count.isEmpty())
            edit->clear();
        else
            QTest::keyClicks(edit, count);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// A progress window that fails at its first step.
class BrokenProgress : public ProgressWindow
{
public:
    explicit BrokenProgress(bool &alive) : m_alive(alive) { m_alive = true; }
    ~BrokenProgress() override { m_alive = false; }
    void showWindow() override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setStep(int) override {}
    void stepIt() override { throw std::runtime_error("injected failure"); }
    void closeWindow() override {}

private:
    bool &m_alive;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startState();
    void geometry_data();
    void geometry();
    void cancelOrInvalidCountChangesNothing_data();
    void cancelOrInvalidCountChangesNothing();
    void bothScenariosEnableResults();
    void secondRunReplacesItsFigures();
    void menuEntryFollowsButton();
    void progressWindowDuringRun();
    void escapedExceptionIsReported();
    void ctrlF4Closes();
    void destroyedWindowEndsTheProgram_data();
    void destroyedWindowEndsTheProgram();

private:
    // Runs scenario `kind` with `count` games through the dialogs; returns the summary shown.
    QString runScenario(int kind, const QString &count);

    TmainFrm *window = nullptr;
};

void TestMainWindow::init()
{
    for (int k : {0, 1})
        Repetitions[k] = Wins[k] = 0, WinProbability[k] = 0;
    window = new TmainFrm;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestMainWindow::cleanup()
{
    delete window;
    window = nullptr;
}

QString TestMainWindow::runScenario(int kind, const QString &count)
{
    QString summary;
    DialogScript script(
        {pressKey(Qt::Key_Return), typeCount(count), pressKey(Qt::Key_Escape, &summary)});
    QTest::mouseClick(child<QPushButton>(window, kind == 0 ? "btnDoNotChange" : "btnDoChange"),
                      Qt::LeftButton);
    if (!script.finished())
        qWarning("dialogs left unanswered: %d answered", script.answered());
    return summary;
}

void TestMainWindow::startState()
{
    QCOMPARE(window->windowTitle(), QStringLiteral("Chansmatika"));
    QCOMPARE(window->centralWidget()->size(), QSize(688, 426));
    QVERIFY(child(window, "btnDoNotChange")->isEnabled());
    QVERIFY(child(window, "btnDoChange")->isEnabled());
    QVERIFY(child(window, "lblNum1")->isEnabled());
    QVERIFY(child(window, "lblControlDescr2")->isEnabled());
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(!child(window, name)->isEnabled(), name);
    QVERIFY(child<QAction>(window, "mnuTestResult")->isEnabled());
    QCOMPARE(child<QPushButton>(window, "btnShowResult")->text(),
             QStringLiteral("Resultat && slutsats"));

    auto *info = child<QTextEdit>(window, "reInfo");
    QVERIFY(info->isReadOnly());
    QCOMPARE(info->frameShape(), QFrame::NoFrame);
    QVERIFY(info->toPlainText().startsWith(QStringLiteral("Individ I har vunnit en tävling")));
    QVERIFY(info->toPlainText().endsWith(QStringLiteral("eller byta till dörr C?")));
    QCOMPARE(info->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
    QCOMPARE(child<QLabel>(window, "lblNum1")->palette().color(QPalette::WindowText),
             window->palette().color(QPalette::Highlight));
    QCOMPARE(ScenarioName[0], QStringLiteral("ej dörrbyte"));
    QVERIFY(!ScenarioDone[0] && !ScenarioDone[1]);
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("atDefault");
    QTest::addColumn<QRect>("widened");
    const auto row = [](const char *name, QRect r, int grow) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << r.adjusted(0, 0, grow, 0);
    };
    row("bevelTop", {0, 56, 688, 2}, 200);
    row("shpBk", {0, 0, 688, 56}, 200);
    row("imgTitle", {0, 0, 297, 56}, 0);
    row("lblCopyright", {16, 393, 177, 13}, 0);
    row("cgInfo", {16, 72, 657, 129}, 200);
    row("lblInfo", {16, 32, 617, 33}, 200);
    row("reInfo", {16, 56, 617, 65}, 200);
    row("cgControls", {16, 216, 657, 161}, 200);
    row("lblControlDescr1", {160, 46, 476, 26}, 200);
    row("lblControlDescr2", {160, 86, 476, 26}, 200);
    row("lblControlDescr3", {160, 126, 476, 26}, 200);
    row("lblNum1", {16, 46, 12, 13}, 0);
    row("lblNum3", {16, 126, 12, 13}, 0);
    row("btnDoNotChange", {40, 40, 105, 25}, 0);
    row("btnDoChange", {40, 80, 105, 25}, 0);
    row("btnShowResult", {40, 120, 105, 25}, 0);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, atDefault);
    QFETCH(QRect, widened);
    QWidget *w = child(window, qPrintable(name));
    QCOMPARE(w->geometry(), atDefault);
    window->resize(window->width() + 200, window->height());
    QTRY_COMPARE(window->centralWidget()->width(), 888);
    QCOMPARE(w->geometry(), widened);
}

void TestMainWindow::cancelOrInvalidCountChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("count");
    QTest::newRow("cancel keeping") << 0 << true << "";
    QTest::newRow("cancel switching") << 1 << true << "";
    QTest::newRow("zero") << 0 << false << "0";
    QTest::newRow("empty") << 1 << false << "";
}

void TestMainWindow::cancelOrInvalidCountChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(bool, cancel);
    QFETCH(QString, count);
    int runs = 0;
    window->setProgressFactory([&] {
        ++runs;
        return std::make_unique<TprogressFrm>(window);
    });
    QString explanation;
    DialogScript script({pressKey(Qt::Key_Return, &explanation),
                         cancel ? pressKey(Qt::Key_Escape) : typeCount(count)});
    QTest::mouseClick(child<QPushButton>(window, kind == 0 ? "btnDoNotChange" : "btnDoChange"),
                      Qt::LeftButton);
    QVERIFY(script.finished());
    QVERIFY(explanation.startsWith(kind == 0
                                       ? QStringLiteral("Scenariot där individ I inte byter dörr")
                                       : QStringLiteral("Scenariot där individ I byter dörr")));
    QCOMPARE(runs, 0);
    QCOMPARE(Repetitions[kind], 0);
    QVERIFY(!ScenarioDone[kind]);
    QVERIFY(!child(window, "btnShowResult")->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::bothScenariosEnableResults()
{
    const QString first = runScenario(1, QStringLiteral("1000"));
    QVERIFY(
        first.startsWith(QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=1000\r\nAntal vinster=")));
    QVERIFY(ScenarioDone[1]);
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(!child(window, name)->isEnabled(), name);

    const QString second = runScenario(0, QStringLiteral("500"));
    QVERIFY(second.startsWith(QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=500\r\n")));
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(child(window, name)->isEnabled(), name);

    QString results;
    DialogScript script({pressKey(Qt::Key_Return, &results)});
    QTest::mouseClick(child<QPushButton>(window, "btnShowResult"), Qt::LeftButton);
    QVERIFY(results.startsWith(second + QStringLiteral("\r\n\r\n") + first +
                               QStringLiteral("\r\n\r\nSlutsats: P(vinst")));
}

void TestMainWindow::secondRunReplacesItsFigures()
{
    runScenario(1, QStringLiteral("300"));
    runScenario(0, QStringLiteral("200"));
    const qint32 switchingWins = Wins[1];
    runScenario(0, QStringLiteral("7"));
    QCOMPARE(Repetitions[0], 7);
    QCOMPARE(Repetitions[1], 300);
    QCOMPARE(Wins[1], switchingWins);
    QString results;
    DialogScript script({pressKey(Qt::Key_Return, &results)});
    QTest::mouseClick(child<QPushButton>(window, "btnShowResult"), Qt::LeftButton);
    QVERIFY(results.startsWith(QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=7\r\n")));
}

void TestMainWindow::menuEntryFollowsButton()
{
    auto *menu = child<QMenu>(window, "mnuTest");
    auto *entry = child<QAction>(window, "mnuTestResult");
    QVERIFY(entry->isEnabled());
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(!entry->isEnabled());
    menu->hide();

    runScenario(0, QStringLiteral("10"));
    runScenario(1, QStringLiteral("10"));
    menu->popup(window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(entry->isEnabled());
    menu->hide();
    QCOMPARE(entry->text(), QStringLiteral("&Resultat && slutsats..."));
}

void TestMainWindow::progressWindowDuringRun()
{
    // A run of 10000000 games steps the bar 100 times; halfway it is half full.
    QPointer<TprogressFrm> shown;
    int halfway = -1;
    QList<int> positions;
    window->setProgressFactory([&] {
        auto progress = std::make_unique<TprogressFrm>(window);
        shown = progress.get();
        auto *bar = child<QProgressBar>(progress.get(), "ProgressBar");
        connect(bar, &QProgressBar::valueChanged, bar, [&, bar](int value) {
            QVERIFY(shown->isVisible());
            if (value < 100000)
                return; // the bar starts empty: below its first step
            positions << value;
            if (value == 5000000)
                halfway = qRound(100.0 * (bar->value() - bar->minimum()) /
                                 (bar->maximum() - bar->minimum()));
        });
        return progress;
    });
    runScenario(0, QStringLiteral("10000000"));
    QCOMPARE(positions.size(), 100);
    QCOMPARE(positions.last(), 10000000);
    QCOMPARE(halfway, 50);
    QVERIFY(shown.isNull());
}

void TestMainWindow::escapedExceptionIsReported()
{
    auto *app = static_cast<TApplication *>(QApplication::instance());
    QStringList reports;
    const auto previous = app->reportError;
    app->reportError = [&](const QString &message) { reports << message; };
    bool progressAlive = false;
    window->setProgressFactory([&] { return std::make_unique<BrokenProgress>(progressAlive); });

    DialogScript script({pressKey(Qt::Key_Return), typeCount(QStringLiteral("200000"))});
    QTest::mouseClick(child<QPushButton>(window, "btnDoChange"), Qt::LeftButton);
    app->reportError = previous;

    QCOMPARE(reports, QStringList{QStringLiteral("injected failure")});
    QVERIFY(!progressAlive);
    QVERIFY(!ScenarioDone[1]);
    QCOMPARE(Wins[1] > 0, true); // the first block was counted before the failure

    // The program still responds: the next command runs normally.
    window->setProgressFactory([this] { return std::make_unique<TprogressFrm>(window); });
    QVERIFY(runScenario(0, QStringLiteral("10")).startsWith(QStringLiteral("EJ DÖRRBYTE")));
    QVERIFY(ScenarioDone[0]);
}

void TestMainWindow::ctrlF4Closes()
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!window->isVisible());
}

void TestMainWindow::destroyedWindowEndsTheProgram_data()
{
    QTest::addColumn<int>("dialogsFirst"); // dialogs answered before the window goes

    QTest::newRow("no dialog open") << -1;
    QTest::newRow("explanation open") << 0;
    QTest::newRow("count dialog open") << 1;
}

void TestMainWindow::destroyedWindowEndsTheProgram()
{
#ifdef CHANS_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        QSKIP("needs an X server; the smoke test runs this under Xvfb");
    QFETCH(int, dialogsFirst);

    // What a window manager's destroy or xdotool windowclose does.
    xcb_connection_t *connection = x11->connection();
    const auto windowId = static_cast<xcb_window_t>(window->winId());
    const auto destroyFromOutside = [connection, windowId](QDialog * = nullptr) {
        xcb_destroy_window(connection, windowId);
        xcb_flush(connection);
    };

    std::unique_ptr<DialogScript> script;
    if (dialogsFirst < 0) {
        QTimer::singleShot(0, window, destroyFromOutside);
    } else {
        QList<DialogScript::Step> steps;
        for (int i = 0; i < dialogsFirst; ++i)
            steps << pressKey(Qt::Key_Return);
        steps << destroyFromOutside;
        script = std::make_unique<DialogScript>(steps);
        QTimer::singleShot(0, window,
                           [this] { child<QPushButton>(window, "btnDoChange")->click(); });
    }
    // Only should the program linger: end the loop with a result of its own.
    QTimer::singleShot(60000, window, [] { QCoreApplication::exit(2); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!ScenarioDone[1]);
    if (script)
        QVERIFY(script->finished());
#else
    QSKIP("built without the X client headers");
#endif
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
