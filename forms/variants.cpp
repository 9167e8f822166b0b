#include "variants.h"

#include "ExploreRuns.h"
#include "GameStream.h"
#include "RunTime.h"

#include <QCloseEvent>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QPromise>
#include <QtConcurrent>

#include <numeric>
#include <optional>

namespace {

constexpr int ProgressScale = 1000;

std::optional<qint32> numberIn(const QLineEdit *edit)
{
    try {
        return StrToInt(edit->text());
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// a/b in lowest terms.
QString fraction(qint64 a, qint64 b)
{
    if (a == 0)
        return QStringLiteral("0");
    const qint64 d = std::gcd(a, b);
    return QStringLiteral("%1/%2").arg(a / d).arg(b / d);
}

} // namespace

TvariantsFrm::TvariantsFrm(QWidget *owner) : QWidget(owner, Qt::Window)
{
    ui.setupUi(this);
    ui.tblResults->setColumnCount(10);
    ui.tblResults->setHorizontalHeaderLabels({tr("Dörrar"), tr("Öppnas"), tr("Tävlingsledaren"),
                                              tr("Spel"), tr("Stå kvar"), tr("exakt"), tr("Byt"),
                                              tr("exakt"), tr("Kasserade"), tr("exakt")});
    ui.tblResults->verticalHeader()->hide();
    ui.tblResults->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(ui.edtDoors, &TIntegerEdit::changed, this, &TvariantsFrm::doorsChanged);
    connect(ui.btnRun, &QPushButton::clicked, this, &TvariantsFrm::startRun);
    connect(ui.btnCancel, &QPushButton::clicked, this, &TvariantsFrm::cancelRun);
    connect(ui.btnClear, &QPushButton::clicked, this, [this] { ui.tblResults->setRowCount(0); });
    connect(ui.btnClose, &QPushButton::clicked, this, &TvariantsFrm::close);
    for (QLineEdit *edit : {ui.edtDoors, ui.edtOpened, ui.edtGames})
        connect(edit, &QLineEdit::returnPressed, this, &TvariantsFrm::startRun);

    ExploreRuns::enrol(this, [this] { cancelRun(); });
    doorsChanged();
}

TvariantsFrm::~TvariantsFrm()
{
    cancelRun();
    ExploreRuns::withdraw(this);
}

void TvariantsFrm::doorsChanged()
{
    // The host leaves at least one door besides the pick closed.
    const std::optional<qint32> doors = numberIn(ui.edtDoors);
    if (!doors || *doors < MinDoors || *doors > MaxDoors)
        return;
    ui.edtOpened->setMax(*doors - 2);
    const std::optional<qint32> opened = numberIn(ui.edtOpened);
    if (opened && *opened > *doors - 2)
        ui.edtOpened->setText(IntToStr(*doors - 2));
}

void TvariantsFrm::startRun()
{
    if (m_running)
        return;
    const std::optional<qint32> doors = numberIn(ui.edtDoors);
    const std::optional<qint32> opened = numberIn(ui.edtOpened);
    const std::optional<qint32> games = numberIn(ui.edtGames);
    if (!doors || !opened || !games || *games <= 0)
        return;
    const Variant variant{*doors, *opened,
                          ui.cbHost->currentIndex() == 1 ? VariantHost::Random
                                                         : VariantHost::Knowing};
    if (!isValid(variant))
        return;

    ExploreRuns::stopAll();
    m_variant = variant;
    m_running = true;
    const int id = ++m_runId;
    ui.btnRun->setEnabled(false);
    ui.btnCancel->setEnabled(true);
    ui.pbRun->setValue(0);
    ui.lblStatus->setText(tr("Spelar %1 spel...").arg(locale().toString(*games)));

    const auto count = quint64(*games);
    m_future = QtConcurrent::run([variant, count](QPromise<VariantTally> &promise) {
        promise.setProgressRange(0, ProgressScale);
        VariantTally tally;
        const bool completed = playVariant(
            GameStream::instance(), variant, count, tally, [&promise, count](quint64 played) {
                promise.setProgressValue(int(ProgressScale * (double(played) / double(count))));
                return !promise.isCanceled();
            });
        if (completed)
            promise.addResult(tally);
    });
    auto *watcher = new QFutureWatcher<VariantTally>(this);
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this, id](int value) {
        if (id == m_runId && m_running)
            ui.pbRun->setValue(value);
    });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        if (id == m_runId && m_running)
            finishRun(watcher->future());
    });
    watcher->setFuture(m_future);
}

void TvariantsFrm::cancelRun()
{
    if (!m_running)
        return;
    m_future.cancel();
    m_future.waitForFinished();
    m_running = false;
    ++m_runId;
    ui.btnRun->setEnabled(true);
    ui.btnCancel->setEnabled(false);
    ui.pbRun->setValue(0);
    ui.lblStatus->setText(tr("Avbruten."));
    emit runEnded(false);
}

void TvariantsFrm::finishRun(const QFuture<VariantTally> &future)
{
    m_running = false;
    ui.btnRun->setEnabled(true);
    ui.btnCancel->setEnabled(false);
    if (future.isCanceled() || future.resultCount() == 0) {
        ui.pbRun->setValue(0);
        ui.lblStatus->setText(tr("Avbruten."));
        emit runEnded(false);
        return;
    }
    ui.pbRun->setValue(ProgressScale);
    ui.lblStatus->setText(tr("Klart."));
    addResultRow(future.result());
    emit runEnded(true);
}

void TvariantsFrm::addResultRow(const VariantTally &tally)
{
    const QLocale here = locale();
    const Variant &v = m_variant;
    const auto share = [&](quint64 part, quint64 whole) {
        return whole == 0 ? tr("–") : here.toString(double(part) / double(whole), 'f', 4);
    };
    const auto exact = [&](double p, const QString &asFraction) {
        return tr("%1 (%2)").arg(here.toString(p, 'f', 4), asFraction);
    };
    const bool knowing = v.host == VariantHost::Knowing;
    const qint64 n = v.doors;
    const qint64 k = v.opened;
    const QStringList cells{
        here.toString(v.doors),
        here.toString(v.opened),
        knowing ? tr("vet var bilen är") : tr("öppnar på måfå"),
        here.toString(tally.games),
        share(tally.keepWins, tally.counted()),
        exact(exactKeep(v), knowing ? fraction(1, n) : fraction(1, n - k)),
        share(tally.switchWins, tally.counted()),
        exact(exactSwitch(v), knowing ? fraction(n - 1, n * (n - k - 1)) : fraction(1, n - k)),
        share(tally.discarded, tally.games),
        exact(exactDiscarded(v), fraction(knowing ? 0 : k, n))};
    const int row = ui.tblResults->rowCount();
    ui.tblResults->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        if (column != 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui.tblResults->setItem(row, column, item);
    }
    ui.tblResults->scrollToItem(ui.tblResults->item(row, 0));
}

void TvariantsFrm::closeEvent(QCloseEvent *event)
{
    cancelRun();
    QWidget::closeEvent(event);
}
