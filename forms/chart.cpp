// SPDX-License-Identifier: MIT
#include "chart.h"

#include "ExploreRuns.h"
#include "GameStream.h"
#include "LabelText.h"
#include "RunTime.h"
#include "message.h"
#include "ui_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPromise>
#include <QScatterSeries>
#include <QShortcut>
#include <QSvgGenerator>
#include <QToolTip>
#include <QValueAxis>
#include <QtConcurrent>

#include <cmath>

namespace {

// Plays a convergence run in a worker thread and shows its running win shares as a chart, a table
// and an exportable picture. startRun hands the work to m_run, and a finished run comes back
// through finishRun into m_points, from which showRun redraws the series and the table. m_current
// is the selected index into m_points; hovering, arrow keys and table rows meet in
// setCurrentPoint, which keeps marker, label and table in step. cancelRun waits for the worker, so
// the window can be closed or destroyed after it returns. The series must exist before showRun
// fills them, hence setUpChart runs first in the constructor.
constexpr int ProgressScale = 1000;
constexpr double ExactKeep = 1.0 / 3;
constexpr double ExactSwitch = 2.0 / 3;
constexpr qint32 ProposedGames = 10000000;

const QColor KeepColour(31, 95, 191);
const QColor SwitchColour(214, 110, 16);

// An alpha of 50 out of 255 is roughly 20 % opaque, so grid lines and curves stay visible through
// a band and where two bands overlap.
QColor bandColour(QColor colour)
{
    colour.setAlpha(50);
    return colour;
}

// The legend creates its markers when a series is added to the chart, so this has no effect on a
// series that has not been added yet.
void hideFromLegend(QChart *chart, QAbstractSeries *series)
{
    for (QLegendMarker *marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

TchartFrm::TchartFrm(QWidget *owner)
    : QWidget(owner, Qt::Window), m_ui(std::make_unique<Ui::TchartFrm>())
{
    m_ui->setupUi(this);
    setUpChart();
    // setModel gives the view a new selection model, so this must come before the
    // currentRowChanged connection below, which would otherwise be tied to the old one.
    m_ui->tblPoints->setModel(&m_table);

    connect(m_ui->btnRun, &QPushButton::clicked, this, &TchartFrm::startRun);
    connect(m_ui->edtGames, &QLineEdit::returnPressed, this, &TchartFrm::startRun);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TchartFrm::cancelRun);
    connect(m_ui->btnCopy, &QPushButton::clicked, this, &TchartFrm::copyPicture);
    connect(m_ui->btnSave, &QPushButton::clicked, this, &TchartFrm::savePicture);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &TchartFrm::close);
    // A plain QWidget does not close on Escape the way a QDialog does, so the shortcut supplies
    // it.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &TchartFrm::close);
    connect(m_ui->chkTable, &QCheckBox::toggled, m_ui->tblPoints, &QWidget::setVisible);
    connect(m_ui->tblPoints->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The current index can become invalid, for example when there is no current row;
                // such a change carries no usable row number and is ignored.
                if (current.isValid())
                    setCurrentPoint(current.row());
            });
    connect(m_keep, &QLineSeries::hovered, this, &TchartFrm::pointHovered);
    connect(m_switch, &QLineSeries::hovered, this, &TchartFrm::pointHovered);
    m_ui->chartView->installEventFilter(this);
    m_ui->chartView->viewport()->setAccessibleName(tr("Diagrammet"));
    setLabelText(m_ui->lblStatus, QString(), tr("Inget spelat än"));

    // The callback captures this, so the destructor has to withdraw it.
    ExploreRuns::enrol(this, [this] { cancelRun(); });
    // No points exist yet, so this draws just the axes, the exact lines and the bands, scaled for
    // the proposed count.
    showRun(ProposedGames);
}

TchartFrm::~TchartFrm()
{
    // Must run in the destructor body, while the widgets that cancelRun updates and the members
    // the run's callbacks use still exist.
    cancelRun();
    ExploreRuns::withdraw(this);
}

void TchartFrm::setUpChart()
{
    m_chart = new QChart;
    // The view lets go of the chart it made for itself without deleting it.
    QChart *const made = m_ui->chartView->chart();
    m_ui->chartView->setChart(m_chart);
    delete made;
    m_ui->chartView->setRenderHint(QPainter::Antialiasing);
    m_chart->setLocalizeNumbers(true);
    m_chart->setLocale(locale());
    m_chart->setTitle(tr("Andelen vinster när spelen blir fler"));
    m_chart->legend()->setAlignment(Qt::AlignBottom);

    auto *x = new QLogValueAxis;
    x->setBase(10);
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setTitleText(tr("Antal spel"));
    auto *y = new QValueAxis;
    y->setRange(0, 1);
    y->setTickCount(11);
    y->setLabelFormat(QStringLiteral("%.1f"));
    y->setTitleText(tr("Uppskattad sannolikhet att vinna"));
    m_chart->addAxis(x, Qt::AlignBottom);
    m_chart->addAxis(y, Qt::AlignLeft);

    // The order matters: a series can be attached to an axis only once both belong to the same
    // chart.
    const auto add = [&](QAbstractSeries *series) {
        m_chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    };
    // The two boundary lines are not added to the chart themselves, so they are made children of
    // the window, which deletes them.
    const auto band = [&](const QColor &colour) {
        auto *area = new QAreaSeries(new QLineSeries(this), new QLineSeries(this));
        area->setBrush(bandColour(colour));
        area->setPen(Qt::NoPen);
        add(area);
        return area;
    };
    // Bands are added first, then the dashed lines, the estimates and finally the marker, so that
    // later series are drawn on top of earlier ones.
    m_bandKeep = band(KeepColour);
    m_bandSwitch = band(SwitchColour);
    m_bandKeep->setName(tr("95 %-intervall"));

    const auto exact = [&] {
        auto *line = new QLineSeries;
        line->setPen(QPen(Qt::darkGray, 1.5, Qt::DashLine));
        add(line);
        return line;
    };
    m_exactKeep = exact();
    m_exactSwitch = exact();
    m_exactKeep->setName(tr("Exakt värde"));

    const auto estimate = [&](const QColor &colour, const QString &name) {
        auto *line = new QLineSeries;
        line->setPen(QPen(colour, 2));
        line->setName(name);
        add(line);
        return line;
    };
    m_keep = estimate(KeepColour, tr("Stå kvar"));
    m_switch = estimate(SwitchColour, tr("Byt"));

    m_marker = new QScatterSeries;
    m_marker->setMarkerSize(10);
    m_marker->setColor(Qt::black);
    m_marker->setBorderColor(Qt::white);
    add(m_marker);

    // The second band and the second exact line share their meaning with the first, so one named
    // legend entry stands for both; the marker gets none.
    hideFromLegend(m_chart, m_bandSwitch);
    hideFromLegend(m_chart, m_exactSwitch);
    hideFromLegend(m_chart, m_marker);
}

// Checks the input before touching anything: a refused count leaves the controls, the chart and
// other windows' runs as they were.
void TchartFrm::startRun()
{
    if (m_run.isRunning())
        return;
    // What the count dialog refuses is refused here, silently.
    qint32 games = 0;
    try {
        games = StrToInt(m_ui->edtGames->text());
    } catch (const ConversionError &) {
        return;
    }
    if (games <= 0)
        return;

    // Must come before m_run.start, since this window is enrolled too: at this point its own
    // callback finds nothing running and returns, whereas later it would cancel the new run.
    ExploreRuns::stopAll();
    m_ui->btnRun->setEnabled(false);
    m_ui->edtGames->setEnabled(false);
    m_ui->btnCancel->setEnabled(true);
    m_ui->pbRun->setValue(0);
    setLabelText(m_ui->lblStatus,
                 tr("Spelar %1 spel per strategi...").arg(locale().toString(games)), QString());

    const std::vector<quint64> checkpoints = convergenceCheckpoints(quint64(games));
    m_clock.start();
    // The worker captures the checkpoints by value because startRun returns long before the work
    // ends. It touches no widget; progress and result travel through the promise.
    auto future =
        QtConcurrent::run([checkpoints](QPromise<std::vector<ConvergencePoint>> &promise) {
            promise.setProgressRange(0, ProgressScale);
            // Both strategies play the full count, hence the factor 2. With 10,000,000 games the
            // total is 20,000,000, so 5,000,000 played gives 1000 * 0.25 = 250 on the progress
            // bar.
            const double total = 2.0 * double(checkpoints.back());
            std::vector<ConvergencePoint> points;
            const bool completed = playConvergence(
                GameStream::instance(), checkpoints, points, [&promise, total](quint64 played) {
                    promise.setProgressValue(int(ProgressScale * (double(played) / total)));
                    // Returning false asks playConvergence to stop, which is how a cancel from the
                    // window's thread reaches the worker.
                    return !promise.isCanceled();
                });
            // An interrupted run adds no result, and finishRun recognises it by the result count
            // of 0.
            if (completed)
                promise.addResult(std::move(points));
        });
    m_run.start(
        this, std::move(future), [this](int value) { m_ui->pbRun->setValue(value); },
        [this](const QFuture<std::vector<ConvergencePoint>> &done) { finishRun(done); });
}

// Does nothing when no run is active, so closing, destroying and ExploreRuns can call it freely.
// It blocks the calling thread until the worker is done. m_run drops the end report of a cancelled
// run, so finishRun will not be called and the controls have to be restored here.
void TchartFrm::cancelRun()
{
    if (!m_run.cancel())
        return;
    m_ui->btnRun->setEnabled(true);
    m_ui->edtGames->setEnabled(true);
    m_ui->btnCancel->setEnabled(false);
    showCancelled();
}

void TchartFrm::showCancelled()
{
    m_ui->pbRun->setValue(0);
    setLabelText(m_ui->lblStatus, tr("Avbruten."), QString());
    emit runEnded(false);
}

// Called on the window's thread after m_run has marked the run as over, so a slot connected to
// runEnded may call startRun again.
void TchartFrm::finishRun(const QFuture<std::vector<ConvergencePoint>> &future)
{
    m_ui->btnRun->setEnabled(true);
    m_ui->edtGames->setEnabled(true);
    m_ui->btnCancel->setEnabled(false);
    // Has to be tested before result(), which needs a stored result. Returning here leaves
    // m_points and the drawn curves untouched.
    if (future.isCanceled() || future.resultCount() == 0) {
        showCancelled();
        return;
    }
    m_points = future.result();
    const quint64 games = m_points.back().games;
    showRun(games);
    m_ui->pbRun->setValue(ProgressScale);
    setLabelText(m_ui->lblStatus,
                 tr("Klart: %1 spel per strategi på %2 s.")
                     .arg(locale().toString(games))
                     .arg(locale().toString(double(m_clock.elapsed()) / 1000, 'f', 2)),
                 QString());
    emit runEnded(true);
}

// Redraws everything from m_points for a run of the given count. The bands use the checkpoints of
// that count rather than m_points, so they can be drawn before anything has been played.
void TchartFrm::showRun(quint64 games)
{
    // Keeps at least one full decade on the axis: a run of 3 games shows 1 to 10, and a run of 1
    // game does not collapse to the range 1 to 1. The left edge is 1 because a logarithmic axis
    // cannot show 0.
    const double right = double(std::max<quint64>(games, 10));
    m_chart->axes(Qt::Horizontal).constFirst()->setRange(1.0, right);
    m_exactKeep->replace({{1.0, ExactKeep}, {right, ExactKeep}});
    m_exactSwitch->replace({{1.0, ExactSwitch}, {right, ExactSwitch}});

    QList<QPointF> keepLow, keepHigh, switchLow, switchHigh, keep, change;
    for (const quint64 n : convergenceCheckpoints(games)) {
        const double x = double(n);
        keepLow.append({x, bandLow(ExactKeep, n)});
        keepHigh.append({x, bandHigh(ExactKeep, n)});
        switchLow.append({x, bandLow(ExactSwitch, n)});
        switchHigh.append({x, bandHigh(ExactSwitch, n)});
    }
    for (const ConvergencePoint &p : m_points) {
        keep.append({double(p.games), double(p.keepWins) / double(p.games)});
        change.append({double(p.games), double(p.switchWins) / double(p.games)});
    }
    m_bandKeep->lowerSeries()->replace(keepLow);
    m_bandKeep->upperSeries()->replace(keepHigh);
    m_bandSwitch->lowerSeries()->replace(switchLow);
    m_bandSwitch->upperSeries()->replace(switchHigh);
    m_keep->replace(keep);
    m_switch->replace(change);

    showPointsInTable();
    // The old index referred to the previous run's points and may lie outside the new ones, so the
    // selection starts over.
    m_current = -1;
    m_marker->clear();
    setLabelText(m_ui->lblPoint, QString(), tr("Ingen punkt vald"));
    if (m_points.empty()) {
        m_ui->chartView->setAccessibleDescription(
            tr("Inga spel spelade än. Exakta värden: stå kvar 1/3, byt 2/3."));
    } else {
        m_ui->chartView->setAccessibleDescription(
            tr("Andelen vinster efter 1 till %1 spel per strategi. %2. Exakta värden: stå kvar "
               "1/3, byt 2/3. Tabellen visar alla punkter.")
                .arg(locale().toString(games), pointText(int(m_points.size()) - 1)));
    }
}

void TchartFrm::showPointsInTable()
{
    // clear() removes the header labels along with the rows, so they are set again each time.
    m_table.clear();
    m_table.setHorizontalHeaderLabels({tr("Spel"), tr("Stå kvar"), tr("Byt")});
    const QLocale here = locale();
    for (const ConvergencePoint &p : m_points) {
        QList<QStandardItem *> row{
            new QStandardItem(here.toString(p.games)),
            new QStandardItem(here.toString(double(p.keepWins) / double(p.games), 'f', 4)),
            new QStandardItem(here.toString(double(p.switchWins) / double(p.games), 'f', 4))};
        for (QStandardItem *item : row)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_table.appendRow(row);
    }
    m_ui->tblPoints->resizeColumnsToContents();
}

// The index must be valid; there is no range check here. Shares get four decimals, so 2 wins in 3
// games reads as 0.6667 in the locale's notation.
QString TchartFrm::pointText(int index) const
{
    const ConvergencePoint &p = m_points[std::size_t(index)];
    const QLocale here = locale();
    return tr("Efter %1 spel: stå kvar %2, byt %3")
        .arg(here.toString(p.games), here.toString(double(p.keepWins) / double(p.games), 'f', 4),
             here.toString(double(p.switchWins) / double(p.games), 'f', 4));
}

// An index outside m_points clears the selection, which makes -1 a valid way to ask for none.
void TchartFrm::setCurrentPoint(int index)
{
    if (index < 0 || index >= int(m_points.size())) {
        m_current = -1;
        m_marker->clear();
        setLabelText(m_ui->lblPoint, QString(), tr("Ingen punkt vald"));
        return;
    }
    m_current = index;
    const ConvergencePoint &p = m_points[std::size_t(index)];
    const double x = double(p.games);
    // Places two marker points at the same x, one on each curve.
    m_marker->replace({{x, double(p.keepWins) / x}, {x, double(p.switchWins) / x}});
    setLabelText(m_ui->lblPoint, pointText(index), QString());
    // Selecting the row calls this method again through currentRowChanged, and by then the row
    // matches, so it stops there. The test also leaves the column alone when the user has clicked
    // a cell in that row.
    if (m_ui->tblPoints->currentIndex().row() != index)
        m_ui->tblPoints->setCurrentIndex(m_table.index(index, 0));
}

void TchartFrm::pointHovered(const QPointF &point, bool state)
{
    // Leaving a curve keeps the last selected point. An x of 0 or less has no logarithm.
    if (!state || m_points.empty() || point.x() <= 0)
        return;
    // The nearest checkpoint on the logarithmic scale.
    const double at = std::log(point.x());
    int nearest = 0;
    for (int i = 1; i < int(m_points.size()); ++i) {
        // Distances are compared as logarithms to match what the eye sees on the axis. With
        // checkpoints at 10 and 100, a hover at 40 picks 100, since 40 is a factor 2.5 from 100
        // but 4 from 10; plain differences would pick 10. On a tie the earlier point stays.
        if (std::abs(std::log(double(m_points[std::size_t(i)].games)) - at) <
            std::abs(std::log(double(m_points[std::size_t(nearest)].games)) - at))
            nearest = i;
    }
    setCurrentPoint(nearest);
    QToolTip::showText(QCursor::pos(), pointText(nearest), m_ui->chartView);
}

// Handles navigation keys for the chart view. A handled key returns true, so the view does not
// also act on it; other keys, and all keys while there are no points, take the normal path.
bool TchartFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->chartView && event->type() == QEvent::KeyPress && !m_points.empty()) {
        const int last = int(m_points.size()) - 1;
        const int from = m_current < 0 ? 0 : m_current;
        // A page is a tenth of the way through the points, but at least one step: last = 45 gives
        // 4, and last = 6 gives 1 instead of 0.
        const int page = std::max(1, last / 10);
        // Stays -1 for keys that are not handled; the cases below produce an index from 0 to last.
        int to = -1;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
            // With nothing selected, Left enters from the right end and Right from the left end.
            to = m_current < 0 ? last : std::max(0, from - 1);
            break;
        case Qt::Key_Right:
            to = m_current < 0 ? 0 : std::min(last, from + 1);
            break;
        case Qt::Key_PageUp:
            to = std::max(0, from - page);
            break;
        case Qt::Key_PageDown:
            to = std::min(last, from + page);
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = last;
            break;
        default:
            break;
        }
        if (to >= 0) {
            setCurrentPoint(to);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Shared by the PNG and SVG paths so that both show the same picture. Both pass a target of the
// viewport's size, so nothing is scaled.
void TchartFrm::paintPicture(QPainter &painter, const QRectF &target) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    m_ui->chartView->render(&painter, target, m_ui->chartView->viewport()->rect());
}

QImage TchartFrm::picture() const
{
    QImage image(m_ui->chartView->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is filled before the chart is painted over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPicture(painter, image.rect());
    return image;
}

void TchartFrm::copyPicture()
{
    QGuiApplication::clipboard()->setImage(picture());
}

// The suffix alone decides the format, ignoring case: "a.SVG" is written as SVG, while a name with
// another suffix or none is written as PNG.
bool TchartFrm::saveTo(const QString &fileName) const
{
    if (QFileInfo(fileName).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) != 0)
        return picture().save(fileName, "PNG");
    const QSize size = m_ui->chartView->viewport()->size();
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(size);
    // Matching the screen's resolution keeps text sized in points in the same proportion to the
    // drawing as in the window.
    svg.setResolution(m_ui->chartView->logicalDpiX());
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(tr("Konvergensdiagram"));
    svg.setDescription(m_ui->chartView->accessibleDescription());
    QPainter painter;
    // begin() fails when the generator cannot open the file for writing, which is reported to the
    // caller as false.
    if (!painter.begin(&svg))
        return false;
    paintPicture(painter, QRectF(QPointF(), size));
    return painter.end();
}

void TchartFrm::savePicture()
{
    const QString png = tr("PNG-bild (*.png)");
    const QString svg = tr("SVG-bild (*.svg)");
    QString filter;
    QString name = QFileDialog::getSaveFileName(this, tr("Spara diagrammet"),
                                                QDir::home().filePath(tr("konvergensdiagram.png")),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (name.isEmpty())
        return;
    // A name typed without a suffix takes it from the chosen filter, so "bild" with the SVG filter
    // becomes "bild.svg". This has to happen before saveTo, which picks the format from the
    // suffix.
    if (QFileInfo(name).suffix().isEmpty())
        name += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!saveTo(name)) {
        TmessageFrm message(this);
        message.setMessage(
            tr("Bilden kunde inte sparas i %1.").arg(QDir::toNativeSeparators(name)));
        message.exec();
    }
}

void TchartFrm::closeEvent(QCloseEvent *event)
{
    // Closing does not by itself destroy the window, so the destructor cannot be relied on to stop
    // the worker here.
    cancelRun();
    QWidget::closeEvent(event);
}
