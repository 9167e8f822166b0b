// SPDX-License-Identifier: MIT
// The progress window as a run drives it: on screen and painted before the
// first game, painted in its final state before it goes. Runs on the
// offscreen platform and again on an X server (xcb under Xvfb), where being
// on screen means the server has mapped and exposed the window.
#include "Fonts.h"
#include "Scenario.h"
#include "progress.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QWindow>

namespace {

// What one run did with its window, as seen from the window.
struct Seen
{
    bool onScreenAtFirstGame = false;
    int barPaintsBeforeFirstGame = 0;
    int steps = 0;
    int barPaints = 0;
    int lastPaintedValue = -1;
    int lastPaintedMinimum = -1;
    int lastPaintedMaximum = -1;
    bool paintedWhileHidden = false;
    bool closed = false;
};

// The real window, watched: its bar's paints and the run's calls.
class WatchedProgress : public TprogressFrm
{
public:
    explicit WatchedProgress(Seen &seen) : m_seen(seen) { bar()->installEventFilter(this); }

    void setStep(int value) override
    {
        // The run's last call before its first game.
        TprogressFrm::setStep(value);
        m_seen.onScreenAtFirstGame = windowHandle() && windowHandle()->isExposed();
        m_seen.barPaintsBeforeFirstGame = m_seen.barPaints;
    }
    void stepIt() override
    {
        TprogressFrm::stepIt();
        ++m_seen.steps;
    }
    void closeWindow() override
    {
        TprogressFrm::closeWindow();
        m_seen.closed = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen.closed) {
            ++m_seen.barPaints;
            m_seen.lastPaintedValue = bar()->value();
            m_seen.lastPaintedMinimum = bar()->minimum();
            m_seen.lastPaintedMaximum = bar()->maximum();
            m_seen.paintedWhileHidden |= !isVisible();
        }
        return TprogressFrm::eventFilter(watched, event);
    }

private:
    QProgressBar *bar() const { return findChild<QProgressBar *>(QStringLiteral("ProgressBar")); }

    Seen &m_seen;
};

} // namespace

class TestProgressWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runShowsWindow_data();
    void runShowsWindow();
    void halfWayIsHalfFull();
};

void TestProgressWindow::initTestCase()
{
    loadFonts();
    startUp();
}

void TestProgressWindow::runShowsWindow_data()
{
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("finalValue"); // the value the bar shows last

    // Fewer games than one step: the bar stays empty, below its range.
    QTest::newRow("1 game") << 1 << 0 << 1;
    QTest::newRow("99999 games") << 99999 << 0 << 1;
    QTest::newRow("100000 games") << 100000 << 1 << 100000;
    QTest::newRow("10000000 games") << 10000000 << 100 << 10000000;
    QTest::newRow("10000001 games, the last step short") << 10000001 << 100 << 10000000;
}

void TestProgressWindow::runShowsWindow()
{
    QFETCH(int, games);
    QFETCH(int, steps);
    QFETCH(int, finalValue);

    Seen seen;
    QPointer<TprogressFrm> window;
    Repetitions[0] = games;
    runScenario(0, [&] {
        auto progress = std::make_unique<WatchedProgress>(seen);
        window = progress.get();
        return progress;
    });

    QVERIFY2(seen.onScreenAtFirstGame, "the first game started before the window was on screen");
    QVERIFY2(seen.barPaintsBeforeFirstGame > 0, "the bar was not painted before the first game");
    QCOMPARE(seen.steps, steps);
    QVERIFY(seen.closed);
    QVERIFY(!seen.paintedWhileHidden);
    QCOMPARE(seen.lastPaintedMinimum, 1);
    QCOMPARE(seen.lastPaintedMaximum, games);
    QCOMPARE(seen.lastPaintedValue, finalValue);
    QVERIFY(window.isNull());
}

void TestProgressWindow::halfWayIsHalfFull()
{
    // After 50 of the 100 steps of 10000000 games, what the window shows as
    // it closes is a bar filled half way.
    Seen seen;
    WatchedProgress progress(seen);
    progress.showWindow();
    progress.setMin(1);
    progress.setMax(10000000);
    progress.setStep(100000);
    for (int i = 0; i < 50; ++i)
        progress.stepIt();
    progress.closeWindow();

    QCOMPARE(seen.lastPaintedValue, 5000000);
    auto *bar = progress.findChild<QProgressBar *>(QStringLiteral("ProgressBar"));
    const QImage image = bar->grab().toImage();
    // The bar's fill colour, from its left end, reaches to about the middle.
    const int y = image.height() / 2;
    const QRgb fill = image.pixel(3, y);
    int x = 3;
    while (x < image.width() && image.pixel(x, y) == fill)
        ++x;
    QVERIFY2(qAbs(x - image.width() / 2) <= 3,
             qPrintable(QStringLiteral("filled to %1 of %2").arg(x).arg(image.width())));
}

QTEST_MAIN(TestProgressWindow)

#include "tst_progresswindow.moc"
