// SPDX-License-Identifier: MIT
#include "Application.h"
#include "GameKernel.h"
#include "GameStream.h"
#include "PlayWin.h"
#include "Scenario.h"
#include "TestLocale.h"
#include "TestSupport.h"
#include "main.h"
#include "progress.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

#ifdef CHANS_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

using testSupport::child;
using testSupport::DialogScript;

namespace {

// The step reads the label before pressing the key, since the key may close the dialog. It keeps
// copies of the pointers, so the string behind seenText must outlive the DialogScript that runs
// the step.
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
    // The lambda holds its own copy of count, so a caller may pass a temporary string although the
    // step runs later.
    return [=](QDialog *dialog) {
        auto *edit = child<QLineEdit>(dialog, "A");
        // Typing an empty string sends no keys and would leave the proposed count in the field, so
        // Enter would accept it. An empty count is therefore entered by clearing the field.
        if (count.isEmpty())
            edit->clear();
        else
            QTest::keyClicks(edit, count);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// Tells when the widget it watches is painted.
class PaintWatch : public QObject
{
    Q_OBJECT
public:
    // The watched widget becomes the parent, so the watcher is deleted along with it and needs no
    // owner of its own.
    explicit PaintWatch(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }

signals:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the widget handles the event, so painted() comes just ahead
        // of the drawing and a slot reads the state about to be drawn. The base filter returns
        // false, which lets the paint event go on to the widget.
        if (event->type() == QEvent::Paint)
            emit painted();
        return QObject::eventFilter(watched, event);
    }
};

// These texts are compared in full, both by the count dialog test and by the menu test, so a
// change of wording has to be made here once.
const QString keepExplanation = QStringLiteral(
    "Scenariot där individ I inte byter dörr kommer nu att upprepas ett flertal gånger, och "
    "antalet vinster kommer att sparas. Sedan bestäms sannolikheten för att vinna den riktiga "
    "bilen.");
const QString switchExplanation = QStringLiteral(
    "Scenariot där individ I byter dörr kommer nu att upprepas ett flertal gånger, och antalet "
    "vinster kommer att sparas. Sedan bestäms sannolikheten för att vinna den riktiga bilen.");
const QString countQuestion = QStringLiteral("Ange antalet repetitioner av scenariot. Högre antal "
                                             "ger säkrare resultat. 10000000 rekommenderas.");

// A progress window that fails at its first step.
class BrokenProgress : public ProgressWindow
{
public:
    // The flag belongs to the test and outlives this object. Set here and cleared in the
    // destructor, it tells the test whether the window was destroyed while the exception unwound
    // the run.
    explicit BrokenProgress(bool &alive) : m_alive(alive) { m_alive = true; }
    ~BrokenProgress() override { m_alive = false; }
    void showWindow() override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setStep(int) override {}
    // The message is what escapedExceptionIsReported expects to find in the application's error
    // report.
    void stepIt() override { throw std::runtime_error("injected failure"); }
    void closeWindow() override {}

private:
    bool &m_alive;
};

// The summary of scenario `kind` as its user reads it. The probability is
// written independently of the program: the runs here use counts whose
// quotients have at most a few decimals, which %g writes exactly.
QString expectedSummary(int kind)
{
    // The counters are globals, so call this after the run it describes and before another run of
    // the same kind. The count must be above zero. The cast gives a floating-point quotient: 667
    // wins in 1000 games become 0.667, where an integer division would give 0.
    const QString probability =
        QString::number(static_cast<double>(Wins[kind]) / Repetitions[kind], 'g', 15);
    // The arguments fill %1 to %4 in order, and the counts get no digit grouping. Just the decimal
    // point follows the locale, so 0.667 reads 0,667 where the separator is a comma. The
    // replacement works on a copy because probability is const.
    return QStringLiteral("%1\r\nAntal repetitioner=%2\r\nAntal vinster=%3\r\nP(vinst)=%4")
        .arg(kind == 0 ? QStringLiteral("EJ DÖRRBYTE") : QStringLiteral("DÖRRBYTE"))
        .arg(Repetitions[kind])
        .arg(Wins[kind])
        .arg(QString(probability).replace(u'.', TestLocale::decimalSeparator()));
}

} // namespace

// Runs under Swedish settings (and once more under C): every figure a
// summary shows is checked as a user of that locale reads it.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs these slots in the order they are declared: initTestCase once, then init and
    // cleanup around each test function and around each row of its _data function.
    void initTestCase();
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
    void enterClicksFocusedButton_data();
    void enterClicksFocusedButton();
    void noCommandStartsDuringRun_data();
    void noCommandStartsDuringRun();
    void menuBarPlacesExplore();
    void accessKeysDistinct_data();
    void accessKeysDistinct();
    void playWindowByAccessKeys();
    void playWindowIsOneAndNonModal();
    void menuEntries_data();
    void menuEntries();
    void destroyedWindowEndsTheProgram_data();
    void destroyedWindowEndsTheProgram();

private:
    // Runs scenario `kind` with `count` games through the dialogs; returns the summary shown.
    QString runScenario(int kind, const QString &count);

    // Owned by the test: init creates a new window for each row and cleanup deletes it, so
    // widgets, menus and progress factories do not carry over from one row to the next.
    TmainFrm *m_window = nullptr;
};

void TestMainWindow::initTestCase()
{
    // An empty string means agreement. A failure in initTestCase stops QtTest from running the
    // test functions, so a locale mismatch shows up once, with its reason, and not as many wrong
    // figures.
    const QString mismatch = TestLocale::cLibraryMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestMainWindow::init()
{
    // The counters are globals that outlive the window, so figures from an earlier test would
    // otherwise show up in this one. The comma keeps both assignments in the loop body without
    // braces.
    for (int k : {0, 1})
        Repetitions[k] = Wins[k] = 0, WinProbability[k] = 0;
    m_window = new TmainFrm;
    m_window->show();
    // The geometry, focus and key tests need a window that is really on screen, and show() alone
    // does not wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestMainWindow::cleanup()
{
    // QtTest calls this after a failed or skipped test as well. Deleting the window also deletes
    // its child windows and drops any factory whose lambda refers to locals of the finished test.
    delete m_window;
    m_window = nullptr;
}

QString TestMainWindow::runScenario(int kind, const QString &count)
{
    QString summary;
    // The script must exist before the click, because the click does not return while the dialogs
    // are open. The three steps accept the explanation, enter the count, and read the summary
    // before closing it, so summary is filled while the click is still being handled.
    DialogScript script(
        {pressKey(Qt::Key_Return), typeCount(count), pressKey(Qt::Key_Escape, &summary)});
    QTest::mouseClick(child<QPushButton>(m_window, kind == 0 ? "btnDoNotChange" : "btnDoChange"),
                      Qt::LeftButton);
    // QVERIFY contains a plain return and so cannot be used in a function that returns a string.
    // qFail records the failure, and the caller then goes on with whatever summary was read.
    if (!script.finished())
        QTest::qFail(
            qPrintable(
                QStringLiteral("dialogs left unanswered: %1 answered").arg(script.answered())),
            __FILE__, __LINE__);
    return summary;
}

void TestMainWindow::startState()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Chansmatika"));
    // The rows of geometry_data assume this size; the 888 awaited in geometry() is 688 plus the
    // 200 added there.
    QCOMPARE(m_window->centralWidget()->size(), QSize(688, 426));
    QVERIFY(child(m_window, "btnDoNotChange")->isEnabled());
    QVERIFY(child(m_window, "btnDoChange")->isEnabled());
    QVERIFY(child(m_window, "lblNum1")->isEnabled());
    QVERIFY(child(m_window, "lblControlDescr2")->isEnabled());
    // The widget's name is the failure message, so a failing pass of the loop tells which widget
    // was wrong.
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(!child(m_window, name)->isEnabled(), name);
    // The menu entry is enabled here although the button is not: it takes over the button's state
    // when its menu opens, as menuEntryFollowsButton checks.
    QVERIFY(child<QAction>(m_window, "mnuTestResult")->isEnabled());
    // The doubled ampersand is the escape for one visible ampersand; text() returns it undoubled
    // by nothing, so the expected string holds both.
    QCOMPARE(child<QPushButton>(m_window, "btnShowResult")->text(),
             QStringLiteral("Resultat && slutsats"));

    auto *info = child<QTextEdit>(m_window, "reInfo");
    QVERIFY(info->isReadOnly());
    QCOMPARE(info->frameShape(), QFrame::NoFrame);
    QVERIFY(info->toPlainText().startsWith(QStringLiteral("Individ I har vunnit en tävling")));
    QVERIFY(info->toPlainText().endsWith(QStringLiteral("eller byta till dörr C?")));
    QCOMPARE(child<QLabel>(m_window, "lblNum1")->palette().color(QPalette::WindowText),
             m_window->palette().color(QPalette::Highlight));
    QCOMPARE(ScenarioName[0], QStringLiteral("ej dörrbyte"));
    QVERIFY(!ScenarioDone[0] && !ScenarioDone[1]);
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("atDefault");
    QTest::addColumn<QRect>("widened");
    // Adds a row whose expected widened rectangle differs just in its right edge. For example, {0,
    // 56, 688, 2} with grow 200 becomes 888 wide, with the same position and height.
    const auto row = [](const char *name, QRect r, int grow) {
        QTest::newRow(name) << QString::fromLatin1(name) << r << r.adjusted(0, 0, grow, 0);
    };
    // A grow of 200 marks widgets that stretch with the window; 0 marks those that keep both place
    // and size. Positions are relative to the widget's parent, so rows with different parents
    // cannot be compared with one another.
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
    QWidget *w = child(m_window, qPrintable(name));
    // The default rectangle has to be checked before the resize, which changes it for the
    // stretching widgets.
    QCOMPARE(w->geometry(), atDefault);
    m_window->resize(m_window->width() + 200, m_window->height());
    // The window system may apply the resize later, so the test waits until the central widget has
    // its new width before it looks at the widget inside.
    QTRY_COMPARE(m_window->centralWidget()->width(), 888);
    QCOMPARE(w->geometry(), widened);
}

void TestMainWindow::cancelOrInvalidCountChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("count");
    // The count in a cancel row is not used, because Escape is pressed instead of typing.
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
    // The window asks this factory for a progress window when a run starts, so runs staying at 0
    // shows that none did. The lambda refers to locals by reference and is valid only until this
    // function returns; cleanup deletes the window soon after.
    m_window->setProgressFactory([&] {
        ++runs;
        return std::make_unique<TprogressFrm>(m_window);
    });
    QString explanation;
    QString question;
    QString proposal;
    const DialogScript::Step answer = cancel ? pressKey(Qt::Key_Escape) : typeCount(count);
    // The second step reads the question and the proposed count before it answers, since the
    // answer closes the dialog.
    DialogScript script({pressKey(Qt::Key_Return, &explanation), [&](QDialog *dialog) {
                             question = child<QLabel>(dialog, "Q")->text();
                             proposal = child<QLineEdit>(dialog, "A")->text();
                             answer(dialog);
                         }});
    QTest::mouseClick(child<QPushButton>(m_window, kind == 0 ? "btnDoNotChange" : "btnDoChange"),
                      Qt::LeftButton);
    QVERIFY(script.finished());
    QCOMPARE(explanation, kind == 0 ? keepExplanation : switchExplanation);
    QCOMPARE(question, countQuestion);
    QCOMPARE(proposal, QStringLiteral("10000000"));
    QCOMPARE(runs, 0);
    QCOMPARE(Repetitions[kind], 0);
    QVERIFY(!ScenarioDone[kind]);
    QVERIFY(!child(m_window, "btnShowResult")->isEnabled());
    // An invalid count must not leave a further dialog open, such as a message about it.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::bothScenariosEnableResults()
{
    // Switching runs first, so the checks after it show that one finished scenario does not enable
    // the results. The second run then completes the pair.
    const QString first = runScenario(1, QStringLiteral("1000"));
    QVERIFY(
        first.startsWith(QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=1000\r\nAntal vinster=")));
    // The prefix above pins the count that was typed; this comparison checks the rest against the
    // counters, as the number of wins is random.
    QCOMPARE(first, expectedSummary(1));
    // About two thirds of a thousand: a number with a separator.
    QVERIFY(Wins[1] > 0 && Wins[1] < 1000);
    QVERIFY(ScenarioDone[1]);
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(!child(m_window, name)->isEnabled(), name);

    const QString second = runScenario(0, QStringLiteral("500"));
    QVERIFY(second.startsWith(QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=500\r\n")));
    QCOMPARE(second, expectedSummary(0));
    for (const char *name : {"btnShowResult", "lblNum3", "lblControlDescr3"})
        QVERIFY2(child(m_window, name)->isEnabled(), name);

    QString results;
    DialogScript script({pressKey(Qt::Key_Return, &results)});
    QTest::mouseClick(child<QPushButton>(m_window, "btnShowResult"), Qt::LeftButton);
    // The results put the scenario without a switch first, whatever order they were run in, hence
    // second before first. The conclusion depends on random wins, so just its beginning is
    // compared.
    QVERIFY(results.startsWith(second + QStringLiteral("\r\n\r\n") + first +
                               QStringLiteral("\r\n\r\nSlutsats: P(vinst")));
}

void TestMainWindow::secondRunReplacesItsFigures()
{
    runScenario(1, QStringLiteral("300"));
    runScenario(0, QStringLiteral("200"));
    // The wins are random, so the value is kept here to show that the later run of the other
    // scenario leaves it alone.
    const qint32 switchingWins = Wins[1];
    // A new run replaces the old figures and does not add to them: the count must be 7 afterwards,
    // not 207.
    runScenario(0, QStringLiteral("7"));
    QCOMPARE(Repetitions[0], 7);
    QCOMPARE(Repetitions[1], 300);
    QCOMPARE(Wins[1], switchingWins);
    QString results;
    DialogScript script({pressKey(Qt::Key_Return, &results)});
    QTest::mouseClick(child<QPushButton>(m_window, "btnShowResult"), Qt::LeftButton);
    // Sevenths can have endless decimals, which expectedSummary is not made for, so the comparison
    // stops after the count.
    QVERIFY(results.startsWith(QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=7\r\n")));
}

void TestMainWindow::menuEntryFollowsButton()
{
    auto *menu = child<QMenu>(m_window, "mnuTest");
    auto *entry = child<QAction>(m_window, "mnuTestResult");
    QVERIFY(entry->isEnabled());
    // popup() returns at once, unlike exec(), and emits aboutToShow on the way. The entry takes
    // over the button's state there, so it can be checked straight after the call, and the test
    // then hides the menu itself.
    menu->popup(m_window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(!entry->isEnabled());
    menu->hide();

    runScenario(0, QStringLiteral("10"));
    runScenario(1, QStringLiteral("10"));
    menu->popup(m_window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(entry->isEnabled());
    menu->hide();
    QCOMPARE(entry->text(), QStringLiteral("&Resultat && slutsats..."));
}

void TestMainWindow::progressWindowDuringRun()
{
    // A run of 10000000 games steps the bar 100 times. The window is on
    // screen whenever its bar is painted, and the last it paints is the bar
    // at its end.
    class CountedProgress : public TprogressFrm
    {
    public:
        // Counts a step after the base class has carried it out. The counter is a reference to the
        // test's own variable because the window is gone by the time the test reads it.
        CountedProgress(QWidget *owner, int &steps) : TprogressFrm(owner), m_steps(steps) {}
        void stepIt() override
        {
            TprogressFrm::stepIt();
            ++m_steps;
        }

    private:
        int &m_steps;
    };
    // A QPointer turns null when its object is destroyed, which lets the last check show that the
    // run disposed of its progress window.
    QPointer<TprogressFrm> shown;
    int steps = 0;
    // A start value of -1 cannot be mistaken for the end value of the bar if no paint event
    // arrives.
    int lastPainted = -1;
    bool paintedHidden = false;
    m_window->setProgressFactory([&] {
        auto progress = std::make_unique<CountedProgress>(m_window, steps);
        shown = progress.get();
        auto *bar = child<QProgressBar>(progress.get(), "ProgressBar");
        auto *painted = new PaintWatch(bar);
        // The slot runs after the factory has returned, so its local bar is captured by value,
        // while the other variables belong to the test function and may be captured by reference.
        // Having bar as context ends the connection with the bar.
        connect(painted, &PaintWatch::painted, bar, [&, bar] {
            // The |= keeps the flag set, so one paint while hidden fails the test even if later
            // paints are fine.
            paintedHidden |= !shown->isVisible();
            lastPainted = bar->value();
        });
        return progress;
    });
    runScenario(0, QStringLiteral("10000000"));
    // One step for each block of 100000 games: 10000000 / 100000 = 100.
    QCOMPARE(steps, 100);
    QCOMPARE(lastPainted, 10000000);
    QVERIFY(!paintedHidden);
    QVERIFY(shown.isNull());
}

void TestMainWindow::escapedExceptionIsReported()
{
    // The cast holds because main() creates a TApplication as the application object.
    auto *app = static_cast<TApplication *>(QApplication::instance());
    QStringList reports;
    // The temporary reporter writes to a local list, so the old one must be put back before this
    // function can return. That is done right after the click, ahead of the checks, because a
    // failing check returns early.
    const auto previous = app->errorReporter();
    app->setErrorReporter([&](const QString &message) { reports << message; });
    bool progressAlive = false;
    m_window->setProgressFactory([&] { return std::make_unique<BrokenProgress>(progressAlive); });
    // The first block of 100000 games is played before the failure; its wins,
    // from a copy of the stream.
    GameStream replay = GameStream::instance();
    // A switching player wins exactly when the first choice did not match, so the wins are the
    // games minus the matches. With 33000 matches, 67000 wins would be expected.
    const auto firstBlockWins = qint32(100000 - countMatches(replay, 100000));
    // A marker value: finding it unchanged afterwards shows that the failed run did not store a
    // probability. A quarter is exact in binary, so the comparison needs no tolerance.
    WinProbability[1] = 0.25L;

    // There is no third step because the run fails before it can show a summary. The 200000 games
    // make two blocks, so the failure comes with half of the run still ahead.
    DialogScript script({pressKey(Qt::Key_Return), typeCount(QStringLiteral("200000"))});
    QTest::mouseClick(child<QPushButton>(m_window, "btnDoChange"), Qt::LeftButton);
    app->setErrorReporter(previous);

    QCOMPARE(reports, QStringList{QStringLiteral("injected failure")});
    QVERIFY(!progressAlive);
    QVERIFY(!ScenarioDone[1]);
    // The wins of the completed block stay in the counter although the run did not finish;
    // ScenarioDone is what tells that these figures are incomplete.
    QCOMPARE(Wins[1], firstBlockWins);
    QCOMPARE(WinProbability[1], 0.25L);

    // The program still responds: the next command runs normally.
    m_window->setProgressFactory([this] { return std::make_unique<TprogressFrm>(m_window); });
    QVERIFY(runScenario(0, QStringLiteral("10")).startsWith(QStringLiteral("EJ DÖRRBYTE")));
    QVERIFY(ScenarioDone[0]);
}

void TestMainWindow::ctrlF4Closes()
{
    // A shortcut works only in the active window, so the test waits for activation before it sends
    // the keys.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(!m_window->isVisible());
}

void TestMainWindow::enterClicksFocusedButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    // A real numeric keypad sends Key_Enter together with the keypad modifier, and the test does
    // the same.
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("opens"); // how the first dialog's text starts; empty: none opens
    const QString keeping = QStringLiteral("Scenariot där individ I inte byter dörr");
    const QString switching = QStringLiteral("Scenariot där individ I byter dörr");
    const QString results = QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=0\r\n");
    QTest::newRow("Return, Byt inte dörr")
        << "btnDoNotChange" << int(Qt::Key_Return) << false << keeping;
    QTest::newRow("keypad Enter, Byt inte dörr")
        << "btnDoNotChange" << int(Qt::Key_Enter) << true << keeping;
    QTest::newRow("Return, Byt dörr") << "btnDoChange" << int(Qt::Key_Return) << false << switching;
    QTest::newRow("keypad Enter, Byt dörr")
        << "btnDoChange" << int(Qt::Key_Enter) << true << switching;
    QTest::newRow("Return, Resultat") << "btnShowResult" << int(Qt::Key_Return) << false << results;
    QTest::newRow("keypad Enter, Resultat")
        << "btnShowResult" << int(Qt::Key_Enter) << true << results;
    // Return in the read-only text must not reach a button, so this row expects no dialog.
    QTest::newRow("Return in the problem text")
        << "reInfo" << int(Qt::Key_Return) << false << QString();
}

void TestMainWindow::enterClicksFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, opens);
    // Enabled by hand, so that the results rows work without playing both scenarios first. That is
    // why their expected text shows a count of 0.
    child(m_window, "btnShowResult")->setEnabled(true);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QWidget *target = child(m_window, qPrintable(focus));
    target->setFocus(Qt::TabFocusReason);
    // Focus can be refused, for instance by a disabled widget, and the key would then say nothing
    // about the focused button.
    QCOMPARE(QApplication::focusWidget(), target);

    // The message dialog, then the count dialog of a scenario, are closed.
    QString seen;
    // The second step is used just by the scenario buttons. The results open one dialog, so the
    // script may rightly end unfinished and finished() is not checked.
    DialogScript script({pressKey(Qt::Key_Escape, &seen), pressKey(Qt::Key_Escape)});
    QTest::keyClick(target, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // A click runs the command to its end before the key event returns.
    if (opens.isEmpty()) {
        QCOMPARE(script.answered(), 0);
    } else {
        QVERIFY2(seen.startsWith(opens), qPrintable(seen));
    }
    QVERIFY(!QApplication::activeModalWidget());
    // Neither count can be negative, so a sum of 0 means that no run took place in either
    // scenario.
    QCOMPARE(Repetitions[0] + Repetitions[1], 0);
}

void TestMainWindow::noCommandStartsDuringRun_data()
{
    // A command asked for by a queued call or a timer that fires while a run
    // plays, through a button or a menu entry.
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("byTimer");
    QTest::newRow("Byt inte dörr, queued") << "btnDoNotChange" << false;
    QTest::newRow("Byt dörr, timer") << "btnDoChange" << true;
    QTest::newRow("Resultat, queued") << "btnShowResult" << false;
    QTest::newRow("menu ej dörrbyte, timer") << "mnuTestChangeNot" << true;
    QTest::newRow("menu dörrbyte, queued") << "mnuTestChange" << false;
    QTest::newRow("menu resultat, timer") << "mnuTestResult" << true;
    QTest::newRow("menu about, queued") << "mnuHelpAbout" << false;
    QTest::newRow("menu close, timer") << "mnuTestClose" << true;
    QTest::newRow("Testa menu opening, queued") << "mnuTest" << false;
}

void TestMainWindow::noCommandStartsDuringRun()
{
    QFETCH(QString, sender);
    QFETCH(bool, byTimer);
    // click() does nothing on a disabled button, so without this the results row would pass
    // without testing anything.
    child(m_window, "btnShowResult")->setEnabled(true);
    QObject *source = child<QObject>(m_window, qPrintable(sender));
    // Starts the command in the way that fits the sender's type. A menu is not opened: just its
    // aboutToShow signal is sent, which is enough to run what is connected to it.
    const auto ask = [source] {
        if (auto *button = qobject_cast<QPushButton *>(source))
            button->click();
        else if (auto *action = qobject_cast<QAction *>(source))
            action->trigger();
        else
            emit qobject_cast<QMenu *>(source)->aboutToShow();
    };

    int runs = 0;
    bool askedDuringRun = false;
    bool askedAfterRun = false;
    // Doubles as the sign that a run is in progress, since it becomes null when the run's progress
    // window is destroyed.
    QPointer<TprogressFrm> progress;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    // The flag is set before the command is asked for, because a command that did start could stay
    // in a dialog for a long time.
    const auto fire = [&] {
        (progress ? askedDuringRun : askedAfterRun) = true;
        ask();
    };
    connect(&timer, &QTimer::timeout, m_window, fire);
    // The request is made while the progress window is being created but is delivered when events
    // are next processed. It therefore arrives in the middle of the run if the run handles events
    // while it plays.
    m_window->setProgressFactory([&] {
        ++runs;
        auto made = std::make_unique<TprogressFrm>(m_window);
        progress = made.get();
        if (byTimer)
            timer.start();
        else
            QMetaObject::invokeMethod(m_window, fire, Qt::QueuedConnection);
        return made;
    });

    // Dialogs beyond the run's own three are closed and counted, so that a
    // command that did start cannot leave the test waiting.
    int extraDialogs = 0;
    QString summary;
    DialogScript script({pressKey(Qt::Key_Return), typeCount(QStringLiteral("10")),
                         pressKey(Qt::Key_Escape, &summary)});
    // The sweeper ticks every 5 ms and may meet the same dialog twice before it is gone;
    // remembering the last one counts it once.
    QPointer<QDialog> lastExtra;
    QTimer sweeper;
    connect(&sweeper, &QTimer::timeout, m_window, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Dialogs are left to the script until it has finished, so the sweeper does not close one
        // that the run itself needs.
        if (!script.finished() || !dialog || dialog == lastExtra || !dialog->isVisible())
            return;
        lastExtra = dialog;
        ++extraDialogs;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    sweeper.start(5);

    QTest::mouseClick(child<QPushButton>(m_window, "btnDoNotChange"), Qt::LeftButton);
    QVERIFY(script.finished());
    // Without this check the test could pass because the request came too late or not at all.
    QVERIFY(askedDuringRun);
    QVERIFY(!askedAfterRun);
    QCOMPARE(runs, 1);
    QCOMPARE(extraDialogs, 0);
    QCOMPARE(summary, expectedSummary(0));
    QCOMPARE(Repetitions[0], 10);
    QCOMPARE(Repetitions[1], 0);
    // In the close row this shows that the window was not closed by the request made during the
    // run.
    QVERIFY(m_window->isVisible());

    // Once the run is over the same command starts again.
    DialogScript after({pressKey(Qt::Key_Escape), pressKey(Qt::Key_Escape)});
    // The first script has finished, so a sweeper still running would close dialogs that belong to
    // the second script.
    sweeper.stop();
    // One scenario alone leaves the results button disabled, so it is enabled again before the
    // command is repeated.
    child(m_window, "btnShowResult")->setEnabled(true);
    // The earlier factory would ask for the command once more; a plain one ends that chain.
    m_window->setProgressFactory([this] { return std::make_unique<TprogressFrm>(m_window); });
    ask();
    if (sender == QLatin1String("mnuTestClose"))
        QVERIFY(!m_window->isVisible());
    else if (sender == QLatin1String("mnuTest"))
        QCOMPARE(child<QAction>(m_window, "mnuTestResult")->isEnabled(), true);
    else
        QVERIFY(after.answered() > 0);
}

void TestMainWindow::menuBarPlacesExplore()
{
    QStringList titles;
    QStringList names;
    for (QAction *action : m_window->menuBar()->actions()) {
        titles << action->text();
        // An action without a menu gives an empty name, so a plain entry placed in the bar would
        // fail the comparison.
        names << (action->menu() ? action->menu()->objectName() : QString());
    }
    QCOMPARE(titles, (QStringList{QStringLiteral("&Testa"), QStringLiteral("&Utforska"),
                                  QStringLiteral("&Hjälp")}));
    QCOMPARE(names, (QStringList{QStringLiteral("mnuTest"), QStringLiteral("mnuExplore"),
                                 QStringLiteral("mnuHelp")}));
    const QList<QAction *> explore = child<QMenu>(m_window, "mnuExplore")->actions();
    QVERIFY(!explore.isEmpty());
    // Just the first entry is fixed here, so others can be added after it without a change to this
    // test.
    QCOMPARE(explore.front(), child<QAction>(m_window, "mnuExplorePlay"));
    QCOMPARE(explore.front()->text(), QStringLiteral("&Spela själv..."));
}

void TestMainWindow::accessKeysDistinct_data()
{
    QTest::addColumn<QString>("menu"); // empty: the menu bar itself
    QTest::newRow("menu bar") << QString();
    QTest::newRow("Testa") << QStringLiteral("mnuTest");
    QTest::newRow("Utforska") << QStringLiteral("mnuExplore");
    QTest::newRow("Hjälp") << QStringLiteral("mnuHelp");
}

void TestMainWindow::accessKeysDistinct()
{
    QFETCH(QString, menu);
    const QList<QAction *> actions = menu.isEmpty()
                                         ? m_window->menuBar()->actions()
                                         : child<QMenu>(m_window, qPrintable(menu))->actions();
    // Maps an access key to the text that uses it, so that a clash can name both entries.
    QMap<QString, QString> keys;
    for (QAction *action : actions) {
        if (action->isSeparator())
            continue;
        // mnemonic() turns "&Byt inte dörr..." into Alt+B and "B&yt dörr..." into Alt+Y. A doubled
        // ampersand does not count, so "&Resultat && slutsats..." gives Alt+R. Text without an
        // access key gives an empty string and fails the next check.
        const QString key = QKeySequence::mnemonic(action->text()).toString();
        QVERIFY2(!key.isEmpty(), qPrintable(action->text()));
        QVERIFY2(
            !keys.contains(key),
            qPrintable(QStringLiteral("%1 and %2 share %3").arg(keys[key], action->text(), key)));
        keys.insert(key, action->text());
    }
}

void TestMainWindow::playWindowByAccessKeys()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Alt+U opens the menu titled "&Utforska". Once it is open, the plain letter S picks "&Spela
    // själv...", so the second key goes to the menu without Alt.
    QTest::keyClick(m_window, Qt::Key_U, Qt::AltModifier);
    auto *menu = child<QMenu>(m_window, "mnuExplore");
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_S);
    // The window need not exist until the command has run, so the test first waits for it to
    // appear among the children and then for it to be visible.
    QTRY_VERIFY(m_window->findChild<TplayFrm *>());
    TplayFrm *play = m_window->findChild<TplayFrm *>();
    QTRY_VERIFY(play->isVisible());
    QVERIFY(!menu->isVisible());
}

void TestMainWindow::playWindowIsOneAndNonModal()
{
    auto *entry = child<QAction>(m_window, "mnuExplorePlay");
    entry->trigger();
    entry->trigger();
    QCOMPARE(m_window->findChildren<TplayFrm *>().size(), 1);
    TplayFrm *play = m_window->findChild<TplayFrm *>();
    // It is a child object of the main window, which is how findChild reaches it, but still a
    // window of its own.
    QVERIFY(play->isWindow());
    QVERIFY(play->isVisible());
    QCOMPARE(play->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());

    // A game played to its end in it leaves the scenarios as they were.
    play->activateWindow();
    // focusWidget() below is asked of the whole application, so the play window has to be active
    // first or Space could go to the main window.
    QTRY_COMPARE(QApplication::activeWindow(), play);
    // The game is checked directly after the two keys, with no waiting, so its animation is turned
    // off.
    child<QAbstractButton>(play, "chkAnimate")->setChecked(false);
    QTest::keyClick(play, Qt::Key_B);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(play->game().step(), HandGame::Step::Done);
    QCOMPARE(play->game().tally(HandGame::Strategy::Keep).games, 1);
    for (int k : {0, 1}) {
        QCOMPARE(Repetitions[k], 0);
        QCOMPARE(Wins[k], 0);
        QVERIFY(!ScenarioDone[k]);
    }

    // The main window goes on working beside it.
    QVERIFY(runScenario(0, QStringLiteral("10")).startsWith(QStringLiteral("EJ DÖRRBYTE")));
    QVERIFY(ScenarioDone[0]);
    QCOMPARE(play->game().tally(HandGame::Strategy::Keep).games, 1);

    // Closed and asked for again, it is the same window with its tally.
    play->close();
    QVERIFY(!play->isVisible());
    entry->trigger();
    // Getting the same pointer shows that closing hid the window and did not delete it, which is
    // why its tally is still there.
    QCOMPARE(m_window->findChild<TplayFrm *>(), play);
    QVERIFY(play->isVisible());
    QCOMPARE(play->game().tally(HandGame::Strategy::Keep).games, 1);
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuTitle");
    // An index into the menu's actions in which the separator counts too, so the close entry is at
    // 4.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("entry"); // empty: a separator line
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("opens"); // the first dialog's object name
    QTest::addColumn<QString>("shown"); // the text of its message label

    // With no games played, the probability shows as 0 and the two are equal, so the conclusion
    // uses the equals sign.
    const QString results = QStringLiteral(
        "EJ DÖRRBYTE\r\nAntal repetitioner=0\r\nAntal vinster=0\r\nP(vinst)=0\r\n\r\n"
        "DÖRRBYTE\r\nAntal repetitioner=0\r\nAntal vinster=0\r\nP(vinst)=0\r\n\r\n"
        "Slutsats: P(vinst, EJ DÖRRBYTE)=P(vinst, DÖRRBYTE)");
    QTest::newRow("keep") << "mnuTest"
                          << "&Testa" << 0 << "mnuTestChangeNot"
                          << "&Byt inte dörr..." << QKeySequence() << "messageFrm"
                          << keepExplanation;
    QTest::newRow("switch") << "mnuTest"
                            << "&Testa" << 1 << "mnuTestChange"
                            << "B&yt dörr..." << QKeySequence() << "messageFrm"
                            << switchExplanation;
    QTest::newRow("results") << "mnuTest"
                             << "&Testa" << 2 << "mnuTestResult"
                             << "&Resultat && slutsats..." << QKeySequence() << "messageFrm"
                             << results;
    QTest::newRow("separator") << "mnuTest"
                               << "&Testa" << 3 << ""
                               << "" << QKeySequence() << ""
                               << "";
    QTest::newRow("close") << "mnuTest"
                           << "&Testa" << 4 << "mnuTestClose"
                           << "&Avsluta" << QKeySequence(Qt::CTRL | Qt::Key_F4) << ""
                           << "";
    // The empty last column means that no text is read from a label named "I" in this dialog.
    QTest::newRow("about") << "mnuHelp"
                           << "&Hjälp" << 0 << "mnuHelpAbout"
                           << "&Om Chansmatika..." << QKeySequence() << "about"
                           << "";
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QString, menuTitle);
    QFETCH(int, position);
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, opens);
    QFETCH(QString, shown);

    // The menu bar holds "&Testa", "&Utforska" and "&Hjälp" in that order.
    auto *testMenu = child<QMenu>(m_window, "mnuTest");
    auto *exploreMenu = child<QMenu>(m_window, "mnuExplore");
    auto *helpMenu = child<QMenu>(m_window, "mnuHelp");
    // A menu appears in the bar through its menuAction(), so comparing these pointers checks both
    // which menus are there and their order.
    QCOMPARE(m_window->menuBar()->actions(),
             (QList<QAction *>{testMenu->menuAction(), exploreMenu->menuAction(),
                               helpMenu->menuAction()}));
    QCOMPARE(testMenu->actions().size(), 5);
    QCOMPARE(helpMenu->actions().size(), 1);

    auto *owner = child<QMenu>(m_window, menu);
    QCOMPARE(owner->title(), menuTitle);
    // value() returns null for a position past the end, which the next check reports, where at()
    // would not allow such an index.
    QAction *action = owner->actions().value(position);
    QVERIFY(action);
    if (entry.isEmpty()) {
        QVERIFY(action->isSeparator());
        return;
    }
    QCOMPARE(action, child<QAction>(m_window, entry));
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);

    // What the entry opens, as the user sees it; every dialog is then closed
    // with Escape (a count dialog so cancels the run).
    QString opened;
    QString text;
    // The first step notes the dialog's name and text, looking the label up with findChild because
    // a dialog may lack it. The second is reached just by the scenario entries, whose count dialog
    // follows.
    DialogScript script({[&](QDialog *dialog) {
                             opened = dialog->objectName();
                             if (const auto *label = dialog->findChild<QLabel *>("I"))
                                 text = label->text();
                             QTest::keyClick(dialog, Qt::Key_Escape);
                         },
                         pressKey(Qt::Key_Escape)});
    action->trigger();
    QCOMPARE(opened, opens);
    QCOMPARE(text, shown);
    // An entry that opens no dialog is the close entry, so that is the row where the window must
    // be hidden.
    QCOMPARE(m_window->isVisible(), !opens.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::destroyedWindowEndsTheProgram_data()
{
    // -1 means that no dialog is opened at all. With 1, Return accepts the explanation and the
    // window is destroyed while the count dialog is open.
    QTest::addColumn<int>("dialogsFirst"); // dialogs answered before the window goes

    QTest::newRow("no dialog open") << -1;
    QTest::newRow("explanation open") << 0;
    QTest::newRow("count dialog open") << 1;
}

void TestMainWindow::destroyedWindowEndsTheProgram()
{
#ifdef CHANS_HAVE_XCB
    // The interface is null when Qt does not run on X11, so it is tested before its connection is
    // used.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        QSKIP("needs an X server; the smoke test runs this under Xvfb");
    QFETCH(int, dialogsFirst);

    // What a window manager's destroy or xdotool windowclose does.
    xcb_connection_t *connection = x11->connection();
    const auto windowId = static_cast<xcb_window_t>(m_window->winId());
    // The unused, defaulted parameter lets one lambda serve both as a timer callback and as a step
    // of the script. It copies the connection and the window id and so does not depend on
    // m_window.
    const auto destroyFromOutside = [connection, windowId](QDialog * = nullptr) {
        xcb_destroy_window(connection, windowId);
        // xcb buffers requests; without the flush, the destroy request could stay in the buffer.
        xcb_flush(connection);
    };

    // Declared outside the branch so that the script is still alive while exec() runs.
    std::unique_ptr<DialogScript> script;
    if (dialogsFirst < 0) {
        QTimer::singleShot(0, m_window, destroyFromOutside);
    } else {
        QList<DialogScript::Step> steps;
        for (int i = 0; i < dialogsFirst; ++i)
            steps << pressKey(Qt::Key_Return);
        steps << destroyFromOutside;
        script = std::make_unique<DialogScript>(steps);
        // The click is delayed so that it happens inside exec(), with the dialogs open in the
        // running program when the window is destroyed.
        QTimer::singleShot(0, m_window,
                           [this] { child<QPushButton>(m_window, "btnDoChange")->click(); });
    }
    // Only should the program linger: end the loop with a result of its own.
    QTimer::singleShot(60000, m_window, [] { QCoreApplication::exit(2); });
    // The result tells the two endings apart: 0 when losing the window ended the program, 2 when
    // the timeout had to.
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
    // It must be a TApplication, because escapedExceptionIsReported casts the application object
    // to that type. The result of qExec becomes the exit status, which is 0 when no test failed.
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
