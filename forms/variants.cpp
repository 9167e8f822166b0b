// SPDX-License-Identifier: MIT
#include "variants.h"

#include "ExploreRuns.h"
#include "GameStream.h"
#include "LabelText.h"
#include "RunTime.h"
#include "ui_variants.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPromise>
#include <QShortcut>
#include <QtConcurrent>

#include <numeric>
#include <optional>

namespace {

// Runs a batch of simulated games on a worker thread and turns each finished tally into a table
// row. startRun reads the edits, keeps the settings in m_variant and hands the work to m_run,
// which reports progress in thousandths and ends in finishRun. That either adds a row from the
// tally and m_variant or shows the run as cancelled. The run and cancel buttons swap state in
// startRun, and both finishRun and cancelRun swap them back.
constexpr int ProgressScale = 1000;

// Text that StrToInt rejects comes back as nullopt, so callers test a value instead of catching.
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
    // Without this, gcd(0, b) = b would give "0/1".
    if (a == 0)
        return QStringLiteral("0");
    // 2 of 4: the divisor is 2, giving "1/2".
    const qint64 d = std::gcd(a, b);
    return QStringLiteral("%1/%2").arg(a / d).arg(b / d);
}

} // namespace

TvariantsFrm::TvariantsFrm(QWidget *owner)
    : QWidget(owner, Qt::Window), m_ui(std::make_unique<Ui::TvariantsFrm>())
{
    m_ui->setupUi(this);
    m_ui->tblResults->setColumnCount(10);
    m_ui->tblResults->setHorizontalHeaderLabels({tr("Dörrar"), tr("Öppnas"), tr("Tävlingsledaren"),
                                                 tr("Spel"), tr("Stå kvar"), tr("exakt"), tr("Byt"),
                                                 tr("exakt"), tr("Kasserade"), tr("exakt")});
    m_ui->tblResults->verticalHeader()->hide();
    m_ui->tblResults->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    connect(m_ui->edtDoors, &TIntegerEdit::changed, this, &TvariantsFrm::doorsChanged);
    connect(m_ui->btnRun, &QPushButton::clicked, this, &TvariantsFrm::startRun);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TvariantsFrm::cancelRun);
    connect(m_ui->btnClear, &QPushButton::clicked, this,
            [this] { m_ui->tblResults->setRowCount(0); });
    connect(m_ui->btnClose, &QPushButton::clicked, this, &TvariantsFrm::close);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &TvariantsFrm::close);
    m_ui->cbHost->view()->setAccessibleName(tr("Sorter av tävlingsledare"));
    setLabelText(m_ui->lblStatus, QString(), tr("Inget spelat än"));
    for (QLineEdit *edit : {m_ui->edtDoors, m_ui->edtOpened, m_ui->edtGames})
        connect(edit, &QLineEdit::returnPressed, this, &TvariantsFrm::startRun);

    ExploreRuns::enrol(this, [this] { cancelRun(); });
    // Sets the limit on opened doors from the initial door count, before any edit.
    doorsChanged();
}

TvariantsFrm::~TvariantsFrm()
{
    // Done in the destructor body, while the widgets that cancelRun updates still exist.
    cancelRun();
    ExploreRuns::withdraw(this);
}

void TvariantsFrm::doorsChanged()
{
    // The host leaves at least one door besides the pick closed.
    const std::optional<qint32> doors = numberIn(m_ui->edtDoors);
    // A half-typed or out-of-range count leaves the other edit as it is.
    if (!doors || *doors < MinDoors || *doors > MaxDoors)
        return;
    m_ui->edtOpened->setMax(*doors - 2);
    const std::optional<qint32> opened = numberIn(m_ui->edtOpened);
    // Going from 10 doors to 5 with 8 opened lowers the text to 3; raising the door count leaves
    // it alone.
    if (opened && *opened > *doors - 2)
        m_ui->edtOpened->setText(IntToStr(*doors - 2));
}

void TvariantsFrm::startRun()
{
    // Return in an edit also lands here, even while the run button is disabled.
    if (m_run.isRunning())
        return;
    const std::optional<qint32> doors = numberIn(m_ui->edtDoors);
    const std::optional<qint32> opened = numberIn(m_ui->edtOpened);
    const std::optional<qint32> games = numberIn(m_ui->edtGames);
    // A count above 0 also keeps the cast to quint64 and the progress division below valid.
    if (!doors || !opened || !games || *games <= 0)
        return;
    const Variant variant{*doors, *opened,
                          m_ui->cbHost->currentIndex() == 1 ? VariantHost::Random
                                                            : VariantHost::Knowing};
    if (!isValid(variant))
        return;

    // Comes after the checks, so rejected settings stop no other run.
    ExploreRuns::stopAll();
    // The edits can change during the run; the row must show the settings it was played with.
    m_variant = variant;
    m_ui->btnRun->setEnabled(false);
    m_ui->btnCancel->setEnabled(true);
    m_ui->pbRun->setValue(0);
    setLabelText(m_ui->lblStatus, tr("Spelar %1 spel...").arg(locale().toString(*games)),
                 QString());

    const auto count = quint64(*games);
    // Captures copies and not this, so the worker touches no widget.
    auto future = QtConcurrent::run([variant, count](QPromise<VariantTally> &promise) {
        promise.setProgressRange(0, ProgressScale);
        VariantTally tally;
        const bool completed = playVariant(
            GameStream::instance(), variant, count, tally, [&promise, count](quint64 played) {
                // Divides as double, since integers would give 0 until the end: 250000 of 1000000
                // games is 250.
                promise.setProgressValue(int(ProgressScale * (double(played) / double(count))));
                return !promise.isCanceled();
            });
        // A run cut short leaves the future without a result, which finishRun tests for.
        if (completed)
            promise.addResult(tally);
    });
    m_run.start(
        this, std::move(future), [this](int value) { m_ui->pbRun->setValue(value); },
        [this](const QFuture<VariantTally> &done) { finishRun(done); });
}

void TvariantsFrm::cancelRun()
{
    if (!m_run.cancel())
        return;
    m_ui->btnRun->setEnabled(true);
    m_ui->btnCancel->setEnabled(false);
    showCancelled();
}

void TvariantsFrm::showCancelled()
{
    m_ui->pbRun->setValue(0);
    setLabelText(m_ui->lblStatus, tr("Avbruten."), QString());
    emit runEnded(false);
}

void TvariantsFrm::finishRun(const QFuture<VariantTally> &future)
{
    m_ui->btnRun->setEnabled(true);
    m_ui->btnCancel->setEnabled(false);
    // Must come before result(), which needs a stored result.
    if (future.isCanceled() || future.resultCount() == 0) {
        showCancelled();
        return;
    }
    m_ui->pbRun->setValue(ProgressScale);
    setLabelText(m_ui->lblStatus, tr("Klart."), QString());
    addResultRow(future.result());
    emit runEnded(true);
}

void TvariantsFrm::addResultRow(const VariantTally &tally)
{
    const QLocale here = locale();
    const Variant &v = m_variant;
    const auto share = [&](quint64 part, quint64 whole) {
        // If every game was discarded, counted() is 0 and a dash replaces the division.
        return whole == 0 ? tr("–") : here.toString(double(part) / double(whole), 'f', 4);
    };
    const auto exact = [&](double p, const QString &asFraction) {
        return tr("%1 (%2)").arg(here.toString(p, 'f', 4), asFraction);
    };
    const bool knowing = v.host == VariantHost::Knowing;
    const qint64 n = v.doors;
    const qint64 k = v.opened;
    // Same order as the header labels. With 4 doors and 2 opened, a knowing host gives 1/4 for
    // keeping and 3/4 for switching; a random one gives 1/2 for each and 1/2 discarded. Wins are
    // shares of the counted games, discards of all games.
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
    const int row = m_ui->tblResults->rowCount();
    m_ui->tblResults->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        if (column != 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table takes ownership of the item.
        m_ui->tblResults->setItem(row, column, item);
    }
    m_ui->tblResults->scrollToItem(m_ui->tblResults->item(row, 0));
}

void TvariantsFrm::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window, so a run would otherwise play on.
    cancelRun();
    QWidget::closeEvent(event);
}
