// SPDX-License-Identifier: MIT
#include "ExploreRuns.h"
#include "GameStream.h"
#include "TestSupport.h"
#include "Variants.h"
#include "chart.h"
#include "variants.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

// The variants window driven as a user drives it, under Swedish regional
// settings.
using testSupport::child;

// Operates the variants window through its named child widgets and checks the results table,
// status label and runEnded signal. Every test gets a fresh window from init(), most fill in the
// form with set(), then a run is started and the event loop is left to carry it on. A finished run
// must add one row and signal true, a cancelled one no row and false, and a refused one neither
// row nor signal. The last test checks that starting a chart run ends a variants run.
class TestVariantsWin : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and again for every data row,
    // so no row sees the table left by another.
    void init();
    void cleanup();
    void runAddsARowBesideTheExactValues_data();
    void runAddsARowBesideTheExactValues();
    void openedDoorsFollowTheDoors();
    void badSettingsAreRefused_data();
    void badSettingsAreRefused();
    void cancelMidRunAddsNothing_data();
    void cancelMidRunAddsNothing();
    void oneRunAtATimeOnTheStream();

private:
    void set(const QString &doors, const QString &opened, int host, const QString &games);
    // Owned by the test: created without a parent in init() and deleted in cleanup().
    TvariantsFrm *m_window = nullptr;
};

namespace {} // namespace

void TestVariantsWin::init()
{
    m_window = new TvariantsFrm;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestVariantsWin::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

// The doors go in before the opened doors because the window caps the second by the first. Entered
// the other way round, 98 could be cut down to fit the previous door count before 100 arrived.
void TestVariantsWin::set(const QString &doors, const QString &opened, int host,
                          const QString &games)
{
    child<QLineEdit>(m_window, "edtDoors")->setText(doors);
    child<QLineEdit>(m_window, "edtOpened")->setText(opened);
    child<QComboBox>(m_window, "cbHost")->setCurrentIndex(host);
    child<QLineEdit>(m_window, "edtGames")->setText(games);
}

void TestVariantsWin::runAddsARowBesideTheExactValues_data()
{
    QTest::addColumn<QString>("doors");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("host");
    // The expected cells from left to right. An empty string marks a simulated share, which varies
    // between runs and is compared with the exact value in the next column, so the last cell can't
    // be empty.
    QTest::addColumn<QStringList>("row");
    QTest::newRow("main game") << "3"
                               << "1" << 0
                               << QStringList{"3",
                                              "1",
                                              "vet var bilen är",
                                              "1\u00a0000\u00a0000",
                                              "",
                                              "0,3333 (1/3)",
                                              "",
                                              "0,6667 (2/3)",
                                              "0,0000",
                                              "0,0000 (0)"};
    // With 98 of 100 doors opened by a host who knows where the car is, staying wins 1/100 and the
    // one other closed door has the remaining 99/100.
    QTest::newRow("hundred doors") << "100"
                                   << "98" << 0
                                   << QStringList{"100",
                                                  "98",
                                                  "vet var bilen är",
                                                  "1\u00a0000\u00a0000",
                                                  "",
                                                  "0,0100 (1/100)",
                                                  "",
                                                  "0,9900 (99/100)",
                                                  "0,0000",
                                                  "0,0000 (0)"};
    // Three of the nine other doors opened blindly reveal the car with probability 9/10 × 3/9 =
    // 3/10. If they don't, seven doors are still closed and each hides it with probability 1/7.
    QTest::newRow("random host")
        << "10"
        << "3" << 1
        << QStringList{
               "10",           "3", "öppnar på måfå", "1\u00a0000\u00a0000", "", "0,1429 (1/7)", "",
               "0,1429 (1/7)", "",  "0,3000 (3/10)"};
}

void TestVariantsWin::runAddsARowBesideTheExactValues()
{
    QFETCH(QString, doors);
    QFETCH(QString, opened);
    QFETCH(int, host);
    QFETCH(QStringList, row);
    set(doors, opened, host, QStringLiteral("1000000"));
    // The spy must exist before the click, or a signal from the run could go unrecorded.
    QSignalSpy ended(m_window, &TvariantsFrm::runEnded);
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().first().toBool(), true);

    auto *table = child<QTableWidget>(m_window, "tblResults");
    QCOMPARE(table->rowCount(), 1);
    for (int column = 0; column < row.size(); ++column) {
        const QString cell = table->item(0, column)->text();
        if (row[column].isEmpty()) {
            // A simulated share: four decimals after a comma, near the exact one.
            QVERIFY2(cell.contains(QRegularExpression(QStringLiteral("^0,\\d{4}$"))),
                     qPrintable(cell));
            const double share = QLocale().toDouble(cell);
            // The exact cell also holds the fraction, so only the part before the first space is
            // parsed: "0,3333 (1/3)" gives 0,3333.
            const double exact =
                QLocale().toDouble(table->item(0, column + 1)->text().section(' ', 0, 0));
            // For a share of 1/3 over 1000000 games the standard deviation is about 0.0005, so
            // 0.003 leaves some six deviations for chance.
            QVERIFY2(std::abs(share - exact) < 0.003, qPrintable(cell));
        } else {
            QCOMPARE(cell, row[column]);
        }
    }
    QCOMPARE(child<QLabel>(m_window, "lblStatus")->text(), QStringLiteral("Klart."));
}

void TestVariantsWin::openedDoorsFollowTheDoors()
{
    auto *opened = child<QLineEdit>(m_window, "edtOpened");
    child<QLineEdit>(m_window, "edtDoors")->setText(QStringLiteral("10"));
    opened->setText(QStringLiteral("8"));
    QCOMPARE(opened->text(), QStringLiteral("8"));
    // At most doors minus two can be opened, which leaves the player's door and one to switch to:
    // 9 of 10 becomes 8.
    opened->setText(QStringLiteral("9"));
    QCOMPARE(opened->text(), QStringLiteral("8"));
    // Lowering the doors must also pull down a value already entered: 8 becomes 5 - 2 = 3.
    child<QLineEdit>(m_window, "edtDoors")->setText(QStringLiteral("5"));
    QCOMPARE(opened->text(), QStringLiteral("3"));
}

void TestVariantsWin::badSettingsAreRefused_data()
{
    QTest::addColumn<QString>("doors");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("games");
    QTest::newRow("two doors") << "2"
                               << "1"
                               << "1000";
    QTest::newRow("no doors given") << ""
                                    << "1"
                                    << "1000";
    QTest::newRow("none opened") << "5"
                                 << "0"
                                 << "1000";
    QTest::newRow("no games") << "5"
                              << "1"
                              << "0";
    QTest::newRow("negative games, as pasted") << "5"
                                               << "1"
                                               << "-3";
    QTest::newRow("games empty") << "5"
                                 << "1"
                                 << "";
}

void TestVariantsWin::badSettingsAreRefused()
{
    QFETCH(QString, doors);
    QFETCH(QString, opened);
    QFETCH(QString, games);
    set(doors, opened, 0, games);
    QSignalSpy ended(m_window, &TvariantsFrm::runEnded);
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    QVERIFY(!m_window->isRunning());
    // Lets pending events run, so that a signal or row arriving late would still be caught.
    QTest::qWait(20);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(child<QTableWidget>(m_window, "tblResults")->rowCount(), 0);
}

void TestVariantsWin::cancelMidRunAddsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Avbryt") << false;
    // Escape closes the window, and closing cancels.
    QTest::newRow("Escape") << true;
}

void TestVariantsWin::cancelMidRunAddsNothing()
{
    QFETCH(bool, escape);
    set(QStringLiteral("100"), QStringLiteral("50"), 1, QStringLiteral("1000000000"));
    QSignalSpy ended(m_window, &TvariantsFrm::runEnded);
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    QVERIFY(m_window->isRunning());
    // Turns the event loop until some progress shows, so the cancel hits a run under way. The
    // billion games keep it from finishing first.
    QTRY_VERIFY(child<QProgressBar>(m_window, "pbRun")->value() > 0);
    if (escape) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // The key goes to the widget with focus, as a real key press would, or to the window
        // itself when nothing has focus.
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : m_window, Qt::Key_Escape);
    } else {
        QTest::mouseClick(child<QPushButton>(m_window, "btnCancel"), Qt::LeftButton);
    }
    // Cancelling takes effect at once, without another turn of the event loop.
    QVERIFY(!m_window->isRunning());
    // The cancel button leaves the window open while Escape hides it. The window object must
    // outlive the closing, since its widgets are read below and cleanup() deletes it.
    QCOMPARE(m_window->isVisible(), !escape);
    QTest::qWait(50);
    // Exactly one signal, even after the extra wait: leftover work from the cancelled run must not
    // report a second end.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    QCOMPARE(child<QTableWidget>(m_window, "tblResults")->rowCount(), 0);
    QCOMPARE(child<QLabel>(m_window, "lblStatus")->text(), QStringLiteral("Avbruten."));
}

void TestVariantsWin::oneRunAtATimeOnTheStream()
{
    // Starting the chart cancels a variants run first; they never share the stream.
    TchartFrm chart;
    set(QStringLiteral("100"), QStringLiteral("50"), 1, QStringLiteral("1000000000"));
    m_window->startRun();
    QVERIFY(m_window->isRunning());
    QSignalSpy chartEnded(&chart, &TchartFrm::runEnded);
    chart.startRun();
    QVERIFY(!m_window->isRunning());
    QVERIFY(chart.isRunning());
    // Waiting out the whole chart run also gives the cancelled variants run time to add a row by
    // mistake, which the next check would reveal.
    QVERIFY(chartEnded.wait(60000));
    QCOMPARE(child<QTableWidget>(m_window, "tblResults")->rowCount(), 0);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVariantsWin)
#include "tst_variantswin.moc"
