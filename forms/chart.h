// SPDX-License-Identifier: MIT
#pragma once
// TchartFrm: the convergence chart. It plays a chosen number of games per
// strategy in a worker thread and draws the running share of wins of keeping
// and of switching on a logarithmic axis of games played, with the exact
// values dashed and a 95 % band around each. The picture can be copied or
// saved as PNG or SVG; the points can be read from a table, by hovering or
// with the arrow keys.
//
// A non-modal window that the main window creates once and shows again.
// Runs are cancelled by "Avbryt", by closing the window, and by anything else
// that is about to play on the program's stream (ExploreRuns). A run that
// does not finish leaves the chart as it was.

#include "Convergence.h"
#include "WorkerRun.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>
#include <vector>

class QAreaSeries;
class QChart;
class QLineSeries;
class QScatterSeries;

namespace Ui {
class TchartFrm;
}

class TchartFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TchartFrm(QWidget *owner = nullptr);
    ~TchartFrm() override;

    // "Kör": a count that is empty, no number or not positive does nothing,
    // as in the count dialog.
    void startRun();
    // "Avbryt": stops the worker and waits until it has let go of the stream.
    void cancelRun();
    bool isRunning() const { return m_run.isRunning(); }

    // The points of the run shown; empty before the first complete run.
    const std::vector<ConvergencePoint> &points() const { return m_points; }
    QChart *chart() const { return m_chart; }
    // The keyboard's or the mouse's current point, -1 for none.
    int currentPoint() const { return m_current; }
    void setCurrentPoint(int index);

    QImage picture() const;
    void copyPicture();
    // Writes SVG for a name ending in .svg, PNG otherwise; false on failure.
    bool saveTo(const QString &fileName) const;

signals:
    void runEnded(bool completed);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpChart();
    void finishRun(const QFuture<std::vector<ConvergencePoint>> &future);
    // The progress bar, status and runEnded of a run that did not finish.
    void showCancelled();
    void showRun(quint64 games);
    void showPointsInTable();
    void pointHovered(const QPointF &point, bool state);
    void savePicture();
    void paintPicture(QPainter &painter, const QRectF &target) const;
    QString pointText(int index) const;

    std::unique_ptr<Ui::TchartFrm> m_ui;
    QChart *m_chart = nullptr;
    QLineSeries *m_keep = nullptr;
    QLineSeries *m_switch = nullptr;
    QLineSeries *m_exactKeep = nullptr;
    QLineSeries *m_exactSwitch = nullptr;
    QAreaSeries *m_bandKeep = nullptr;
    QAreaSeries *m_bandSwitch = nullptr;
    QScatterSeries *m_marker = nullptr;
    QStandardItemModel m_table;

    std::vector<ConvergencePoint> m_points;
    int m_current = -1;
    WorkerRun<std::vector<ConvergencePoint>> m_run;
    QElapsedTimer m_clock;
};
