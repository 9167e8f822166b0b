// SPDX-License-Identifier: MIT

#include "Convergence.h"
#include "ExploreRuns.h"
#include "GameKernel.h"
#include "GameStream.h"
#include "IntegerEdit.h"
#include "TestSupport.h"
#include "chart.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The convergence chart window driven as a user drives it, under Swedish
// regional settings.
using testSupport::child;
using testSupport::DialogScript;

// Drives the chart window TchartFrm through its own widgets and compares what it shows with counts
// made directly by the game kernel. A fresh window is created before each test and each data row
// and deleted after it, so no points carry over. Most tests begin with runTo(), which enters a
// number of games, clicks the run button and waits for runEnded; then they look at points(), the
// two curves, the labels, the table or the exported picture. The shared GameStream instance
// outlives the windows, so the test that checks exact numbers seeds it first, while the others
// check only what holds for any stream.
class TestChartWin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runDrawsTheKernelCounts();
    void cancelMidRunKeepsTheChart_data();
    void cancelMidRunKeepsTheChart();
    void badCountIsRefused_data();
    void badCountIsRefused();
    void copyPutsThePictureOnTheClipboard();
    void saveWritesPngAndSvg_data();
    void saveWritesPngAndSvg();
    void saveAsAsksForTheFile();
    void keyboardAndHoverShowPoints();

private:
    // A failed check in here returns only from this helper; the calling test carries on.
    void runTo(quint64 games);
    // Owned by the test: created in init() and deleted in cleanup(), which Qt Test also calls
    // after a failure.
    TchartFrm *m_window = nullptr;
};

namespace {

// Finds a curve by the name the user sees in the legend. Gives null if no series has that name or
// if it is not a line series, so callers that need a clear failure check the result.
QLineSeries *seriesNamed(QChart *chart, const QString &name)
{
    for (QAbstractSeries *s : chart->series()) {
        if (s->name() == name)
            return qobject_cast<QLineSeries *>(s);
    }
    return nullptr;
}

// Pixels of the picture that are the line colour of a series, give or take
// antialiasing.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may differ by up to 23: for the red value 31 of KeepColour, 8 to 54
            // pass. The two curve colours are 183 apart in red, so no pixel can count for both.
            if (std::abs(c.red() - colour.red()) < 24 &&
                std::abs(c.green() - colour.green()) < 24 &&
                std::abs(c.blue() - colour.blue()) < 24)
                ++count;
        }
    }
    return count;
}

// These have to stay close to the colours the window draws with, or the pixel counts drop to
// nothing.
const QColor KeepColour(31, 95, 191);
const QColor SwitchColour(214, 110, 16);

// Escape where the focus is, as the user presses it.
void pressEscape(QWidget *window)
{
    // The focus widget is known only while a window of the program is active, so the window is
    // activated first.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *target = QApplication::focusWidget();
    // Without a focus widget the key goes to the window itself.
    QTest::keyClick(target ? target : window, Qt::Key_Escape);
}

} // namespace

void TestChartWin::init()
{
    m_window = new TchartFrm;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestChartWin::cleanup()
{
    delete m_window;
    // Keeps a stale pointer from surviving until the next init().
    m_window = nullptr;
}

void TestChartWin::runTo(quint64 games)
{
    // The spy exists before the click, so the end of even a very short run is recorded.
    QSignalSpy ended(m_window, &TchartFrm::runEnded);
    child<QLineEdit>(m_window, "edtGames")->setText(QString::number(games));
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    // wait() reacts only to a signal that arrives after it has started, so the run must end from
    // the event loop and not inside the click.
    QVERIFY(ended.wait(60000));
    // The signal's argument is true for a completed run and false for a cancelled one.
    QCOMPARE(ended.first().first().toBool(), true);
}

void TestChartWin::runDrawsTheKernelCounts()
{
    const quint64 seed = 20261216;
    const quint64 games = 123457;
    // The window plays from this shared stream, so it has to be seeded right before the run, with
    // nothing drawing from it in between.
    GameStream::instance().seed(seed);
    runTo(games);

    // Keeping plays the first games from the seed, switching the next run.
    const std::vector<quint64> at = convergenceCheckpoints(games);
    const std::vector<ConvergencePoint> &points = m_window->points();
    QCOMPARE(points.size(), at.size());
    GameStream afterKeep(seed);
    // The count is thrown away; the call only moves the stream past the games used for keeping, to
    // where switching begins.
    countMatches(afterKeep, games);
    QLineSeries *keep = seriesNamed(m_window->chart(), QStringLiteral("Stå kvar"));
    QLineSeries *change = seriesNamed(m_window->chart(), QStringLiteral("Byt"));
    QVERIFY(keep && change);
    QCOMPARE(keep->count(), int(at.size()));
    for (std::size_t i = 0; i < at.size(); ++i) {
        // Every checkpoint is recounted from the seed, so an error in the window's running sums
        // cannot hide in the expected value.
        GameStream keepRun(seed);
        QCOMPARE(points[i].keepWins, countMatches(keepRun, at[i]));
        // A copy, so that afterKeep stays at the start of the switching games for the next
        // checkpoint.
        GameStream switchRun = afterKeep;
        // Switching wins exactly when the first pick was wrong, so its wins are the games minus
        // the matches: 100 games with 30 matches give 70.
        QCOMPARE(points[i].switchWins, at[i] - countMatches(switchRun, at[i]));
        // The curve holds the number of games as x and the share won so far as y.
        QCOMPARE(keep->at(int(i)), QPointF(double(at[i]), double(points[i].keepWins) / at[i]));
        QCOMPARE(change->at(int(i)), QPointF(double(at[i]), double(points[i].switchWins) / at[i]));
    }

    // What the user reads: Swedish digit grouping and decimal comma.
    QVERIFY2(child<QLabel>(m_window, "lblStatus")
                 ->text()
                 .startsWith(QStringLiteral("Klart: 123\u00a0457 spel")),
             qPrintable(child<QLabel>(m_window, "lblStatus")->text()));
    const QAbstractItemModel *table = child<QTableView>(m_window, "tblPoints")->model();
    QCOMPARE(table->rowCount(), int(at.size()));
    // The last checkpoint is the full run. The digits are grouped with a no-break space, U+00A0;
    // an ordinary space would not match.
    QCOMPARE(table->index(table->rowCount() - 1, 0).data().toString(),
             QStringLiteral("123\u00a0457"));
    QVERIFY(table->index(table->rowCount() - 1, 1)
                .data()
                .toString()
                .contains(QRegularExpression(QStringLiteral("^0,\\d{4}$"))));
    QCOMPARE(child<QProgressBar>(m_window, "pbRun")->value(),
             child<QProgressBar>(m_window, "pbRun")->maximum());
    QVERIFY(child<QPushButton>(m_window, "btnRun")->isEnabled());
    QVERIFY(!child<QPushButton>(m_window, "btnCancel")->isEnabled());
}

void TestChartWin::cancelMidRunKeepsTheChart_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Avbryt") << QStringLiteral("button");
    QTest::newRow("closing the window") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("another run takes the stream") << QStringLiteral("stream");
}

void TestChartWin::cancelMidRunKeepsTheChart()
{
    QFETCH(QString, how);
    // A completed run first, so that there is a chart to lose.
    runTo(1000);
    // Copies of the points and of the drawn curve, since the window's own data is what might
    // change.
    const std::vector<ConvergencePoint> before = m_window->points();
    QLineSeries *keep = seriesNamed(m_window->chart(), QStringLiteral("Stå kvar"));
    const QList<QPointF> drawn = keep->points();

    QSignalSpy ended(m_window, &TchartFrm::runEnded);
    // So many games that the run is still going when it is cancelled.
    child<QLineEdit>(m_window, "edtGames")->setText(QStringLiteral("1000000000"));
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    QVERIFY(m_window->isRunning());
    QVERIFY(!child<QPushButton>(m_window, "btnRun")->isEnabled());
    // Progress above zero shows that the worker is really playing, so the cancel hits a run under
    // way and not one about to start.
    QTRY_VERIFY(child<QProgressBar>(m_window, "pbRun")->value() > 0);

    if (how == QLatin1String("button"))
        QTest::mouseClick(child<QPushButton>(m_window, "btnCancel"), Qt::LeftButton);
    else if (how == QLatin1String("close"))
        m_window->close();
    else if (how == QLatin1String("escape"))
        pressEscape(m_window);
    else
        ExploreRuns::stopAll();

    // The worker has let go when the cancel returns.
    QVERIFY(!m_window->isRunning());
    // Checked without returning to the event loop: the signal must already have been sent when the
    // cancelling call returns.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toBool(), false);
    QCOMPARE(child<QLabel>(m_window, "lblStatus")->text(), QStringLiteral("Avbruten."));
    QVERIFY(child<QPushButton>(m_window, "btnRun")->isEnabled());
    QCOMPARE(child<QProgressBar>(m_window, "pbRun")->value(), 0);
    // Avbryt and a stopped stream leave the window open, while closing it and pressing Escape hide
    // it.
    QCOMPARE(m_window->isVisible(),
             how == QLatin1String("button") || how == QLatin1String("stream"));
    // Nothing of the cancelled run reaches the chart, even later.
    QTest::qWait(50);
    // The short wait lets queued events through; a late result from the worker would show as a
    // second signal or as changed points.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(m_window->points().size(), before.size());
    QCOMPARE(m_window->points().back().keepWins, before.back().keepWins);
    // Read through the pointer fetched before the cancelled run, so the series object itself has
    // to survive as well.
    QCOMPARE(keep->points(), drawn);
}

void TestChartWin::badCountIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("negative, as pasted") << QStringLiteral("-5");
}

void TestChartWin::badCountIsRefused()
{
    QFETCH(QString, text);
    QSignalSpy ended(m_window, &TchartFrm::runEnded);
    const QString status = child<QLabel>(m_window, "lblStatus")->text();
    auto *edit = child<QLineEdit>(m_window, "edtGames");
    edit->setText(text);
    // setText() bypasses the field's validator, as this confirms. The window therefore has to
    // refuse the text itself when asked to run.
    QCOMPARE(edit->text(), text);
    QTest::mouseClick(child<QPushButton>(m_window, "btnRun"), Qt::LeftButton);
    // Return in the field is the second way to start a run and must refuse the same texts.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!m_window->isRunning());
    // Gives a wrongly started run time to report itself before the signals are counted.
    QTest::qWait(20);
    QCOMPARE(ended.count(), 0);
    QVERIFY(m_window->points().empty());
    QCOMPARE(child<QLabel>(m_window, "lblStatus")->text(), status);
}

void TestChartWin::copyPutsThePictureOnTheClipboard()
{
    runTo(100000);
    // Emptied first, so that a picture left from earlier cannot pass for the new one.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(child<QPushButton>(m_window, "btnCopy"), Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    // The picture has the pixel size of the view as it stands on screen.
    QCOMPARE(copied.size(), child<QChartView>(m_window, "chartView")->viewport()->size());
    // Both curves are in the picture.
    QVERIFY(pixelsOf(copied, KeepColour) > 50);
    QVERIFY(pixelsOf(copied, SwitchColour) > 50);
}

void TestChartWin::saveWritesPngAndSvg_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << QStringLiteral("diagram.png");
    QTest::newRow("SVG") << QStringLiteral("diagram.svg");
    // The format follows the suffix regardless of case, and the file keeps the name as given.
    QTest::newRow("SVG, upper-case suffix") << QStringLiteral("DIAGRAM.SVG");
}

void TestChartWin::saveWritesPngAndSvg()
{
    QFETCH(QString, name);
    runTo(100000);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    QVERIFY(m_window->saveTo(path));
    // Exactly one file under the exact name: no temporary file left behind and no second suffix
    // added.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});

    const QSize size = child<QChartView>(m_window, "chartView")->viewport()->size();
    QImage loaded;
    // This comparison is case-sensitive, but the only PNG row is in lower case, so DIAGRAM.SVG
    // rightly takes the other branch.
    if (name.endsWith(QLatin1String("png"))) {
        QVERIFY(loaded.load(path, "PNG"));
    } else {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // A view box equal to the view's size means the drawing below is not scaled, so its pixel
        // counts compare with those of the PNG.
        QCOMPARE(svg.viewBox(), QRect(QPoint(), size));
        loaded = QImage(size, QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it is filled before the drawing goes on top.
        loaded.fill(Qt::white);
        // The painter ends with this block, before the image is read.
        QPainter painter(&loaded);
        svg.render(&painter);
    }
    QCOMPARE(loaded.size(), size);
    QVERIFY(pixelsOf(loaded, KeepColour) > 50);
    QVERIFY(pixelsOf(loaded, SwitchColour) > 50);

    // A folder that does not exist makes the writing fail, and both formats have to report it by
    // returning false.
    QVERIFY(!m_window->saveTo(folder.filePath(QStringLiteral("no such folder/diagram.svg"))));
    QVERIFY(!m_window->saveTo(folder.filePath(QStringLiteral("no such folder/diagram.png"))));
}

void TestChartWin::saveAsAsksForTheFile()
{
    runTo(1000);
    QTemporaryDir folder;
    // The user picks SVG and types a name without a suffix.
    DialogScript script({[&](QDialog *dialog) {
        // The cast works only if the window opens a QFileDialog object; anything else gives null
        // and fails the next check.
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        files->selectNameFilter(QStringLiteral("SVG-bild (*.svg)"));
        files->selectFile(folder.filePath(QStringLiteral("bild")));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(files)->accept();
    }});
    // The click returns only when the dialog has closed, so the script has to be in place before
    // it.
    QTest::mouseClick(child<QPushButton>(m_window, "btnSave"), Qt::LeftButton);
    QVERIFY(script.finished());
    // The suffix came from the chosen filter: bild became bild.svg.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("bild.svg")});
    QVERIFY(QSvgRenderer(folder.filePath(QStringLiteral("bild.svg"))).isValid());

    // Cancelling the dialog writes nothing.
    DialogScript cancel({[](QDialog *dialog) { dialog->reject(); }});
    QTest::mouseClick(child<QPushButton>(m_window, "btnSave"), Qt::LeftButton);
    QVERIFY(cancel.finished());
    // Still only the file from the first save.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

void TestChartWin::keyboardAndHoverShowPoints()
{
    auto *view = child<QChartView>(m_window, "chartView");
    QCOMPARE(view->accessibleName(), QStringLiteral("Konvergensdiagram"));
    runTo(1000000);
    // The description read by screen readers names the size of the run, so it has to be updated
    // when a run ends.
    QVERIFY(view->accessibleDescription().contains(QStringLiteral("1\u00a0000\u00a0000")));
    const int last = int(m_window->points().size()) - 1;
    auto *label = child<QLabel>(m_window, "lblPoint");
    auto *table = child<QTableView>(m_window, "tblPoints");

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    // With no point chosen yet, the right arrow selects the first one.
    QCOMPARE(m_window->currentPoint(), 0);
    QVERIFY2(label->text().startsWith(QStringLiteral("Efter 1 spel: stå kvar ")),
             qPrintable(label->text()));
    // After a single game the share is either 0,0000 or 1,0000, so only those two forms are
    // possible.
    QVERIFY(label->text().contains(QRegularExpression(QStringLiteral("byt [01],0000$"))));
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(m_window->currentPoint(), last);
    // After a million games the share lies very close to 1/3, so its first decimal is 3 whatever
    // the stream holds.
    QVERIFY2(
        label->text().startsWith(QStringLiteral("Efter 1\u00a0000\u00a0000 spel: stå kvar 0,3")),
        qPrintable(label->text()));
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(m_window->currentPoint(), last - 1);
    // The table's current row follows the chart; the next step tries the opposite direction.
    QCOMPARE(table->currentIndex().row(), last - 1);

    // The table as text alternative: choosing a row moves the chart's point.
    child<QCheckBox>(m_window, "chkTable")->setChecked(true);
    QVERIFY(table->isVisible());
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_window->currentPoint(), 0);

    // Hovering a curve picks the nearest point on the log scale.
    QLineSeries *keep = seriesNamed(m_window->chart(), QStringLiteral("Stå kvar"));
    // Sends the chart's own hover signal instead of moving the mouse, at x = 1010 so that the
    // position need not be a checkpoint.
    emit keep->hovered(QPointF(1000.0 * 1.01, 0.3), true);
    // The expected point is the one with the smallest ratio to 1010, not the smallest difference.
    // Between 500 and 2000 that would be 2000, about 2.0 times off against 2.02, although 500 is
    // closer in plain numbers.
    QCOMPARE(m_window->points()[std::size_t(m_window->currentPoint())].games, [&] {
        // 0 stands for no candidate yet; a checkpoint has at least one game.
        quint64 best = 0;
        for (const ConvergencePoint &p : m_window->points()) {
            if (best == 0 || std::abs(std::log(double(p.games) / 1010.0)) <
                                 std::abs(std::log(double(best) / 1010.0)))
                best = p.games;
        }
        return best;
    }());
}

// Widgets and the clipboard need a full QApplication, which this macro creates.
QTEST_MAIN(TestChartWin)
#include "tst_chartwin.moc"
