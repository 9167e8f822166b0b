#include "PlayWin.h"

#include "Door.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLocale>
#include <QShortcut>
#include <QStyle>

namespace {

// Columns of the tally.
enum TallyColumn { ColGames, ColWins, ColShare, ColExact, ColInterval, TallyColumns };
// Columns of the nine cases.
enum WhyColumn { ColCar, ColPick, ColHost, ColKeep, ColSwitch, WhyColumns };

constexpr int GamesAtOnce = 100;

} // namespace

TplayFrm::TplayFrm(QWidget *parent, HandGame::DoorSource doors)
    : QWidget(parent, Qt::Window), m_game(std::move(doors))
{
    ui.setupUi(this);
    m_doors[0] = ui.doorA;
    m_doors[1] = ui.doorB;
    m_doors[2] = ui.doorC;

    for (int d = 0; d < HandGame::Doors; ++d) {
        connect(door(d), &TDoor::clicked, this, [this, d] { DoorPressed(d); });
        connect(door(d), &TDoor::opened, this, &TplayFrm::DoorOpened);
        // A, B, C and 1, 2, 3 work wherever the focus is in the window.
        for (QChar key : {QChar(u'A' + d), QChar(u'1' + d)}) {
            auto *shortcut = new QShortcut(QKeySequence(QString(key)), this);
            connect(shortcut, &QShortcut::activated, this, [this, d] { DoorPressed(d); });
        }
    }
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &TplayFrm::close);

    connect(ui.btnStay, &QPushButton::clicked, this, [this] { Decide(HandGame::Strategy::Keep); });
    connect(ui.btnSwitch, &QPushButton::clicked, this,
            [this] { Decide(HandGame::Strategy::Switch); });
    connect(ui.btnNewGame, &QPushButton::clicked, this, &TplayFrm::NewGame);
    connect(ui.btnPlayMany, &QPushButton::clicked, this, &TplayFrm::PlayMany);
    connect(ui.btnReset, &QPushButton::clicked, this, &TplayFrm::ResetTally);
    connect(ui.btnWhy, &QPushButton::toggled, this, &TplayFrm::ShowWhy);

    for (QTableWidget *table : {ui.tblTally, ui.tblWhy}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < table->columnCount(); ++col) {
                auto *item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                table->setItem(row, col, item);
            }
        }
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->horizontalHeader()->setHighlightSections(false);
        table->verticalHeader()->setHighlightSections(false);
    }
    ui.tblWhy->verticalHeader()->hide();
    FillWhyTable();
    ShowTally();
    ShowNewGame();
}

TplayFrm::~TplayFrm() = default;

TDoor *TplayFrm::door(int index) const
{
    return m_doors[index];
}

QString TplayFrm::letter(int door)
{
    return QString(QChar(u'A' + door));
}

QString TplayFrm::percent(double share) const
{
    return tr("%1\u00a0%").arg(locale().toString(100.0 * share, 'f', 1));
}

bool TplayFrm::animates() const
{
    return ui.chkAnimate->isChecked() &&
           style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this) > 0;
}

void TplayFrm::Announce(const QString &text)
{
    ui.lblStep->setText(text);
    QAccessibleEvent changed(ui.lblStep, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(ui.lblStep, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TplayFrm::NewGame()
{
    m_game.newGame();
    ShowNewGame();
}

void TplayFrm::ShowNewGame()
{
    m_doorsOpening = 0;
    for (TDoor *d : m_doors) {
        d->close();
        d->setPicked(false);
    }
    ui.lblResult->clear();
    ui.btnStay->setEnabled(false);
    ui.btnSwitch->setEnabled(false);
    ui.btnNewGame->setEnabled(false);
    ui.btnNewGame->setAccessibleDescription(QString());
    Announce(tr("Välj en dörr"));
    ui.doorA->setFocus();
}

void TplayFrm::DoorPressed(int d)
{
    if (m_doorsOpening > 0)
        return;
    switch (m_game.step()) {
    case HandGame::Step::Pick:
        PickDoor(d);
        break;
    case HandGame::Step::Decide:
        // In the second step the held door keeps, the other closed one switches.
        if (d == m_game.firstPick())
            Decide(HandGame::Strategy::Keep);
        else if (d != m_game.opened())
            Decide(HandGame::Strategy::Switch);
        break;
    case HandGame::Step::Done:
        break;
    }
}

void TplayFrm::PickDoor(int d)
{
    m_game.pick(d);
    door(d)->setPicked(true);
    Announce(tr("Du valde dörr %1. Tävlingsledaren öppnar dörr %2.")
                 .arg(letter(d), letter(m_game.opened())));
    OpenDoors({m_game.opened()});
}

void TplayFrm::ShowDecision()
{
    const int held = m_game.firstPick();
    const int other = 3 - held - m_game.opened();
    const QString question = tr("Tävlingsledaren öppnade dörr %1: en leksaksbil. Stå kvar vid "
                                "dörr %2 eller byt till dörr %3?")
                                 .arg(letter(m_game.opened()), letter(held), letter(other));
    Announce(question);
    ui.btnStay->setEnabled(true);
    ui.btnSwitch->setEnabled(true);
    // The focus moves to the choice, which a screen reader reads out with the question.
    ui.btnStay->setAccessibleDescription(question);
    ui.btnSwitch->setAccessibleDescription(question);
    ui.btnStay->setFocus();
}

void TplayFrm::Decide(HandGame::Strategy strategy)
{
    if (m_game.step() != HandGame::Step::Decide || m_doorsOpening > 0)
        return;
    m_game.decide(strategy);
    door(m_game.firstPick())->setPicked(false);
    door(m_game.chosen())->setPicked(true);
    ui.btnStay->setEnabled(false);
    ui.btnSwitch->setEnabled(false);
    ui.btnStay->setAccessibleDescription(QString());
    ui.btnSwitch->setAccessibleDescription(QString());
    Announce(strategy == HandGame::Strategy::Keep
                 ? tr("Du stod kvar vid dörr %1.").arg(letter(m_game.chosen()))
                 : tr("Du bytte till dörr %1.").arg(letter(m_game.chosen())));
    QList<int> closed;
    for (int d = 0; d < HandGame::Doors; ++d) {
        if (!door(d)->isOpen())
            closed << d;
    }
    OpenDoors(closed);
}

void TplayFrm::ShowResult()
{
    const QString result = m_game.won() ? tr("Du vann bilen!") : tr("Du fick en leksaksbil.");
    ui.lblResult->setText(result);
    Announce(ui.lblStep->text() + QLatin1Char(' ') +
             tr("Bilen stod bakom dörr %1.").arg(letter(m_game.car())));
    ShowTally();
    ui.tblWhy->selectRow(HandGame::caseRow(m_game.car(), m_game.firstPick()));
    ui.btnNewGame->setEnabled(true);
    ui.btnNewGame->setAccessibleDescription(ui.lblStep->text() + QLatin1Char(' ') + result);
    ui.btnNewGame->setFocus();
}

void TplayFrm::OpenDoors(const QList<int> &doors)
{
    const bool animate = animates();
    m_doorsOpening = int(doors.size());
    for (int d : doors)
        door(d)->open(d == m_game.car() ? TDoor::Prize::Car : TDoor::Prize::ToyCar, animate);
}

void TplayFrm::DoorOpened()
{
    if (m_doorsOpening == 0 || --m_doorsOpening > 0)
        return;
    if (m_game.step() == HandGame::Step::Decide)
        ShowDecision();
    else if (m_game.step() == HandGame::Step::Done)
        ShowResult();
}

void TplayFrm::PlayMany()
{
    const auto strategy =
        ui.cmbStrategy->currentIndex() == 0 ? HandGame::Strategy::Keep : HandGame::Strategy::Switch;
    m_game.playMany(strategy, GamesAtOnce);
    ShowTally();
}

void TplayFrm::ResetTally()
{
    m_game.resetTally();
    ShowTally();
}

void TplayFrm::ShowTally()
{
    const QLocale here = locale();
    for (auto strategy : {HandGame::Strategy::Keep, HandGame::Strategy::Switch}) {
        const int row = int(strategy);
        const HandGame::Tally &t = m_game.tally(strategy);
        const double exact = strategy == HandGame::Strategy::Keep ? 1.0 / 3.0 : 2.0 / 3.0;
        const QString exactText =
            strategy == HandGame::Strategy::Keep ? QStringLiteral("1/3") : QStringLiteral("2/3");
        QString interval;
        if (t.hasInterval()) {
            const HandGame::Interval i = HandGame::wilson(t.wins, t.games);
            interval = tr("%1 – %2").arg(percent(i.low), percent(i.high));
        } else {
            interval = tr("från %1 omgångar").arg(HandGame::IntervalFromGames);
        }
        ui.tblTally->item(row, ColGames)->setText(here.toString(t.games));
        ui.tblTally->item(row, ColWins)->setText(here.toString(t.wins));
        ui.tblTally->item(row, ColShare)->setText(t.games ? percent(t.share()) : tr("–"));
        ui.tblTally->item(row, ColExact)->setText(tr("%1 (%2)").arg(exactText, percent(exact)));
        ui.tblTally->item(row, ColInterval)->setText(interval);
    }
    FitTable(ui.tblTally);
}

void TplayFrm::FillWhyTable()
{
    const QList<HandGame::Case> cases = HandGame::nineCases();
    ui.tblWhy->setRowCount(int(cases.size()) + 1);
    const auto prize = [](bool wins) { return wins ? tr("bilen") : tr("leksaksbil"); };
    int keepWins = 0;
    int switchWins = 0;
    for (int row = 0; row < cases.size(); ++row) {
        const HandGame::Case &c = cases[row];
        const QString host =
            c.hostDoors.size() == 1
                ? letter(c.hostDoors[0])
                : tr("%1 eller %2").arg(letter(c.hostDoors[0]), letter(c.hostDoors[1]));
        const QString texts[WhyColumns] = {letter(c.car), letter(c.pick), host, prize(c.keepWins),
                                           prize(c.switchWins)};
        for (int col = 0; col < WhyColumns; ++col) {
            auto *item = new QTableWidgetItem(texts[col]);
            item->setTextAlignment(Qt::AlignCenter);
            ui.tblWhy->setItem(row, col, item);
        }
        keepWins += c.keepWins;
        switchWins += c.switchWins;
    }

    const int totals = int(cases.size());
    auto *label = new QTableWidgetItem(tr("Vinster"));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = ui.tblWhy->font();
    bold.setBold(true);
    ui.tblWhy->setItem(totals, ColCar, label);
    ui.tblWhy->setSpan(totals, ColCar, 1, ColKeep);
    const int sums[] = {keepWins, switchWins};
    for (int col : {ColKeep, ColSwitch}) {
        auto *item =
            new QTableWidgetItem(tr("%1 av %2").arg(sums[col - ColKeep]).arg(cases.size()));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(bold);
        ui.tblWhy->setItem(totals, col, item);
    }
    label->setFont(bold);
    // The totals are no case of their own.
    for (int col = 0; col < WhyColumns; ++col) {
        if (QTableWidgetItem *item = ui.tblWhy->item(totals, col))
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
}

void TplayFrm::FitTable(QTableWidget *table)
{
    // Every cell in view, no scrolling either way.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const int frame = 2 * table->frameWidth();
    int height = table->horizontalHeader()->sizeHint().height() + frame;
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    int width =
        (table->verticalHeader()->isVisible() ? table->verticalHeader()->sizeHint().width() : 0) +
        frame;
    for (int col = 0; col < table->columnCount(); ++col)
        width += table->columnWidth(col);
    table->setFixedHeight(height);
    table->setMinimumWidth(width);
}

void TplayFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FitTable(ui.tblTally);
    FitTable(ui.tblWhy);
}

void TplayFrm::ShowWhy(bool shown)
{
    ui.grpWhy->setVisible(shown);
    if (shown)
        FitTable(ui.tblWhy);
}
