// SPDX-License-Identifier: MIT
#include "Scenario.h"
#include "TestSupport.h"
#include "chart.h"
#include "main.h"
#include "variants.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

// The "Utforska" menu of the main window: where it sits, the windows it opens,
// and how a scenario run and a chart run share the program's random stream.
class TestExploreMenu : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls this after each test function and each data row, even when a check has failed,
    // so the next init() starts with no window left over.
    void cleanup();
    void menuSitsBetweenTestaAndHjalp();
    void windowsAreReused_data();
    void windowsAreReused();
    void scenarioRunCancelsAChartRunFirst();
    void closingTheMainWindowEndsARun();

private:
    TmainFrm *m_window = nullptr;
};

using testSupport::child;
using testSupport::DialogScript;

void TestExploreMenu::init()
{
    // The window has no parent, so this fixture owns it and cleanup() has to delete it.
    m_window = new TmainFrm;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestExploreMenu::cleanup()
{
    // closingTheMainWindowEndsARun() arrives here with a null pointer, for which delete does
    // nothing.
    delete m_window;
    m_window = nullptr;
}

void TestExploreMenu::menuSitsBetweenTestaAndHjalp()
{
    QStringList titles;
    for (QAction *a : child<QMenuBar>(m_window, "MenuBar")->actions())
        titles << a->text();
    // The whole list is compared, so an extra menu or another order fails too. The "&" of the
    // access key is part of the text.
    QCOMPARE(titles, (QStringList{"&Testa", "&Utforska", "&Hjälp"}));
    const QList<QAction *> entries = child<QMenu>(m_window, "mnuExplore")->actions();
    QVERIFY(entries.contains(child<QAction>(m_window, "mnuExploreChart")));
    QVERIFY(entries.contains(child<QAction>(m_window, "mnuExploreVariants")));
    QCOMPARE(child<QAction>(m_window, "mnuExploreChart")->text(),
             QStringLiteral("&Konvergensdiagram..."));
    QCOMPARE(child<QAction>(m_window, "mnuExploreVariants")->text(),
             QStringLiteral("&Varianter..."));
}

void TestExploreMenu::windowsAreReused_data()
{
    // The entry is the action's object name, and it also decides which window class the test looks
    // for.
    QTest::addColumn<QString>("entry");
    QTest::newRow("chart") << QStringLiteral("mnuExploreChart");
    QTest::newRow("variants") << QStringLiteral("mnuExploreVariants");
}

void TestExploreMenu::windowsAreReused()
{
    QFETCH(QString, entry);
    auto *action = child<QAction>(m_window, entry.toLatin1().constData());
    // Null unless exactly one window of the class exists below the main window. A second window
    // made by the second trigger would therefore fail the comparison with `first`.
    const auto opened = [&]() -> QWidget * {
        if (entry == QLatin1String("mnuExploreChart")) {
            const auto all = m_window->findChildren<TchartFrm *>();
            return all.size() == 1 ? all.first() : nullptr;
        }
        const auto all = m_window->findChildren<TvariantsFrm *>();
        return all.size() == 1 ? all.first() : nullptr;
    };
    action->trigger();
    QWidget *first = opened();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(first->isWindow());
    QCOMPARE(first->windowModality(), Qt::NonModal);
    // The main window stays usable beside it.
    QVERIFY(child(m_window, "btnDoNotChange")->isEnabled());
    // The object must outlive its closing: the same pointer is expected back, visible again.
    first->close();
    action->trigger();
    QCOMPARE(opened(), first);
    QVERIFY(first->isVisible());
}

void TestExploreMenu::scenarioRunCancelsAChartRunFirst()
{
    child<QAction>(m_window, "mnuExploreChart")->trigger();
    auto *chart = m_window->findChild<TchartFrm *>();
    chart->findChild<QLineEdit *>(QStringLiteral("edtGames"))
        ->setText(QStringLiteral("1000000000"));
    // A billion games keep the run going until the dialogs below are answered; a short run could
    // end by itself and prove nothing about cancelling.
    chart->startRun();
    QVERIFY(chart->isRunning());

    // "Byt inte dörr" with 1000 games while the chart plays.
    DialogScript script({[](QDialog *d) { QTest::keyClick(d, Qt::Key_Return); },
                         [](QDialog *d) {
                             auto *edit = d->findChild<QLineEdit *>(QStringLiteral("A"));
                             edit->setText(QStringLiteral("1000"));
                             QTest::keyClick(edit, Qt::Key_Return);
                         },
                         [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }});
    QTest::mouseClick(child(m_window, "btnDoNotChange"), Qt::LeftButton);
    // Checked straight after the click, so all three dialogs must have come and been answered
    // before mouseClick() returned.
    QVERIFY(script.finished());
    QVERIFY(!chart->isRunning());
    QCOMPARE(chart->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("Avbruten."));
    QVERIFY(chart->points().empty());
    QVERIFY(ScenarioDone[0]);
    QCOMPARE(Repetitions[0], 1000);
    // Keeping the door wins one game in three: about 333 of 1000, with a standard deviation near
    // 15. The limits lie more than five deviations away, so chance hardly ever fails this, while
    // the 667 or so wins of changing doors would.
    QVERIFY(Wins[0] > 250 && Wins[0] < 420);
}

void TestExploreMenu::closingTheMainWindowEndsARun()
{
    child<QAction>(m_window, "mnuExploreChart")->trigger();
    // QPointer turns null when the chart is destroyed, which the last check relies on; a plain
    // pointer would dangle.
    QPointer<TchartFrm> chart = m_window->findChild<TchartFrm *>();
    chart->findChild<QLineEdit *>(QStringLiteral("edtGames"))
        ->setText(QStringLiteral("1000000000"));
    chart->startRun();
    QVERIFY(chart->isRunning());
    delete m_window;
    // Without this, cleanup() would delete the window a second time.
    m_window = nullptr;
    QVERIFY(chart.isNull());
}

QTEST_MAIN(TestExploreMenu)
#include "tst_exploremenu.moc"
