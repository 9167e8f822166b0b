// SPDX-License-Identifier: MIT
#include "PlayWin.h"

#include "Door.h"
#include "LabelText.h"
#include "ui_PlayWin.h"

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

// Number of games one press of btnPlayMany adds to the chosen strategy.
constexpr int GamesAtOnce = 100;

} // namespace

// Qt::Window makes this a window of its own even with a parent. The order below matters: setupUi()
// creates the widgets, the tables get their items, and only then can showTally() write into them.
// From there a game runs through pickDoor(), showDecision(), decide() and showResult(), with
// doorOpened() moving it on once the doors have finished opening.
TplayFrm::TplayFrm(QWidget *parent, HandGame::DoorSource doors)
    : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TplayFrm>()), m_game(std::move(doors))
{
    m_ui->setupUi(this);
    // The index is the door number m_game uses: 0 is A, 1 is B, 2 is C.
    m_doors[0] = m_ui->doorA;
    m_doors[1] = m_ui->doorB;
    m_doors[2] = m_ui->doorC;

    for (int d = 0; d < HandGame::Doors; ++d) {
        // d is captured by value, so each connection keeps its own door number after the loop has
        // moved on.
        connect(door(d), &TDoor::clicked, this, [this, d] { doorPressed(d); });
        connect(door(d), &TDoor::opened, this, &TplayFrm::doorOpened);
        // A, B, C and 1, 2, 3 work wherever the focus is in the window.
        for (QChar key : {QChar(u'A' + d), QChar(u'1' + d)}) {
            auto *shortcut = new QShortcut(QKeySequence(QString(key)), this);
            connect(shortcut, &QShortcut::activated, this, [this, d] { doorPressed(d); });
        }
    }
    // A plain QWidget does not close on Escape as a QDialog does, hence the shortcut.
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &TplayFrm::close);

    connect(m_ui->btnStay, &QPushButton::clicked, this,
            [this] { decide(HandGame::Strategy::Keep); });
    connect(m_ui->btnSwitch, &QPushButton::clicked, this,
            [this] { decide(HandGame::Strategy::Switch); });
    connect(m_ui->btnNewGame, &QPushButton::clicked, this, &TplayFrm::newGame);
    connect(m_ui->btnPlayMany, &QPushButton::clicked, this, &TplayFrm::playMany);
    connect(m_ui->btnReset, &QPushButton::clicked, this, &TplayFrm::resetTally);
    connect(m_ui->btnWhy, &QPushButton::toggled, this, &TplayFrm::showWhy);

    for (QTableWidget *table : {m_ui->tblTally, m_ui->tblWhy}) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int col = 0; col < table->columnCount(); ++col) {
                // QTableWidget::item() returns null for a cell that was never given an item, and
                // showTally() uses it unchecked, so each cell gets one here. fillWhyTable() later
                // puts its own items into tblWhy, and setItem() deletes those they replace.
                auto *item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                table->setItem(row, col, item);
            }
        }
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->horizontalHeader()->setHighlightSections(false);
        table->verticalHeader()->setHighlightSections(false);
    }
    m_ui->tblWhy->verticalHeader()->hide();
    m_ui->cmbStrategy->view()->setAccessibleName(tr("Strategier"));
    fillWhyTable();
    showTally();
    showNewGame();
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

// Takes a fraction, not a percentage: 2.0 / 3.0 becomes 66.7 with the locale's decimal mark. The
// no-break space keeps number and sign on one line.
QString TplayFrm::percent(double share) const
{
    return tr("%1\u00a0%").arg(locale().toString(100.0 * share, 'f', 1));
}

// Both the user's check box and the widget style must agree; a style duration of 0 means
// animations are turned off.
bool TplayFrm::animates() const
{
    return m_ui->chkAnimate->isChecked() &&
           style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, this) > 0;
}

// The text is set before the events go out, so a screen reader that reacts to them reads the new
// step. The alert is there because the focus is usually on another widget, where a changed label
// would pass unspoken.
void TplayFrm::announce(const QString &text)
{
    m_ui->lblStep->setText(text);
    QAccessibleEvent changed(m_ui->lblStep, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(m_ui->lblStep, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TplayFrm::newGame()
{
    m_game.newGame();
    showNewGame();
}

void TplayFrm::showNewGame()
{
    // With the count at 0, doorOpened() ignores an opening that reports late, and doorPressed()
    // accepts presses again.
    m_doorsOpening = 0;
    for (TDoor *d : m_doors) {
        d->close();
        d->setPicked(false);
    }
    setLabelText(m_ui->lblResult, QString(), tr("Inget resultat än"));
    m_ui->btnStay->setEnabled(false);
    m_ui->btnSwitch->setEnabled(false);
    // Stays disabled until showResult() enables it, so the button cannot abandon a game halfway.
    m_ui->btnNewGame->setEnabled(false);
    m_ui->btnNewGame->setAccessibleDescription(QString());
    announce(tr("Välj en dörr"));
    m_ui->doorA->setFocus();
}

void TplayFrm::doorPressed(int d)
{
    // The game has already moved to its next step while the doors open. Without this check a
    // second press during the animation would count as the decision before the question was asked.
    if (m_doorsOpening > 0)
        return;
    switch (m_game.step()) {
    case HandGame::Step::Pick:
        pickDoor(d);
        break;
    // The door the host opened matches neither branch. With first pick 0 and opened door 2,
    // pressing 0 keeps, 1 switches and 2 does nothing.
    case HandGame::Step::Decide:
        // In the second step the held door keeps, the other closed one switches.
        if (d == m_game.firstPick())
            decide(HandGame::Strategy::Keep);
        else if (d != m_game.opened())
            decide(HandGame::Strategy::Switch);
        break;
    case HandGame::Step::Done:
        break;
    }
}

void TplayFrm::pickDoor(int d)
{
    // Must come first: the host's door is read from the game below. The question follows from
    // doorOpened() when that door is open.
    m_game.pick(d);
    door(d)->setPicked(true);
    announce(tr("Du valde dörr %1. Tävlingsledaren öppnar dörr %2.")
                 .arg(letter(d), letter(m_game.opened())));
    openDoors({m_game.opened()});
}

void TplayFrm::showDecision()
{
    const int held = m_game.firstPick();
    // The door numbers 0, 1 and 2 add up to 3, so subtracting two of them leaves the third: held 0
    // and opened 2 give 1.
    const int other = 3 - held - m_game.opened();
    const QString question = tr("Tävlingsledaren öppnade dörr %1: en leksaksbil. Stå kvar vid "
                                "dörr %2 eller byt till dörr %3?")
                                 .arg(letter(m_game.opened()), letter(held), letter(other));
    announce(question);
    // A disabled button cannot take the focus, so enabling comes before setFocus() below.
    m_ui->btnStay->setEnabled(true);
    m_ui->btnSwitch->setEnabled(true);
    // The focus moves to the choice, which a screen reader reads out with the question.
    m_ui->btnStay->setAccessibleDescription(question);
    m_ui->btnSwitch->setAccessibleDescription(question);
    m_ui->btnStay->setFocus();
}

// Reached from the two buttons and from a press on a door. The check lets one decision through per
// game, and none while a door is still opening.
void TplayFrm::decide(HandGame::Strategy strategy)
{
    if (m_game.step() != HandGame::Step::Decide || m_doorsOpening > 0)
        return;
    m_game.decide(strategy);
    // Clear first, then mark: when the contestant keeps, both calls address the same door, and the
    // reverse order would leave it unmarked.
    door(m_game.firstPick())->setPicked(false);
    door(m_game.chosen())->setPicked(true);
    m_ui->btnStay->setEnabled(false);
    m_ui->btnSwitch->setEnabled(false);
    m_ui->btnStay->setAccessibleDescription(QString());
    m_ui->btnSwitch->setAccessibleDescription(QString());
    announce(strategy == HandGame::Strategy::Keep
                 ? tr("Du stod kvar vid dörr %1.").arg(letter(m_game.chosen()))
                 : tr("Du bytte till dörr %1.").arg(letter(m_game.chosen())));
    // The host's door is already open and is left out, so openDoors() waits only for doors that
    // still have to open.
    QList<int> closed;
    for (int d = 0; d < HandGame::Doors; ++d) {
        if (!door(d)->isOpen())
            closed << d;
    }
    openDoors(closed);
}

void TplayFrm::showResult()
{
    const QString result = m_game.won() ? tr("Du vann bilen!") : tr("Du fick en leksaksbil.");
    setLabelText(m_ui->lblResult, result, QString());
    // Extends the sentence decide() left in lblStep, so the label tells both the choice and where
    // the car stood.
    announce(m_ui->lblStep->text() + QLatin1Char(' ') +
             tr("Bilen stod bakom dörr %1.").arg(letter(m_game.car())));
    showTally();
    // fillWhyTable() puts case i in row i, so caseRow() has to number the cases in the order
    // nineCases() lists them.
    m_ui->tblWhy->selectRow(HandGame::caseRow(m_game.car(), m_game.firstPick()));
    m_ui->btnNewGame->setEnabled(true);
    m_ui->btnNewGame->setAccessibleDescription(m_ui->lblStep->text() + QLatin1Char(' ') + result);
    m_ui->btnNewGame->setFocus();
}

void TplayFrm::openDoors(const QList<int> &doors)
{
    const bool animate = animates();
    // Set to the full number before the first open(), so that a door reporting at once cannot
    // bring the count to zero while others are still to be opened.
    m_doorsOpening = int(doors.size());
    for (int d : doors)
        door(d)->open(d == m_game.car() ? TDoor::Prize::Car : TDoor::Prize::ToyCar, animate);
}

void TplayFrm::doorOpened()
{
    // With two doors opening, the first report takes the count from 2 to 1 and returns; the second
    // reaches 0 and goes on. A report at 0 belongs to no opening in progress and is dropped.
    if (m_doorsOpening == 0 || --m_doorsOpening > 0)
        return;
    // pick() and decide() advanced the game before the doors opened, so the step tells which
    // opening has just ended.
    if (m_game.step() == HandGame::Step::Decide)
        showDecision();
    else if (m_game.step() == HandGame::Step::Done)
        showResult();
}

void TplayFrm::playMany()
{
    // The first entry of the combo box has to be the keeping strategy; any other index plays as
    // switching.
    const auto strategy = m_ui->cmbStrategy->currentIndex() == 0 ? HandGame::Strategy::Keep
                                                                 : HandGame::Strategy::Switch;
    m_game.playMany(strategy, GamesAtOnce);
    showTally();
}

void TplayFrm::resetTally()
{
    m_game.resetTally();
    showTally();
}

void TplayFrm::showTally()
{
    const QLocale here = locale();
    for (auto strategy : {HandGame::Strategy::Keep, HandGame::Strategy::Switch}) {
        // The enum's value is the table row, so the rows in the form must follow the order of
        // HandGame::Strategy.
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
        m_ui->tblTally->item(row, ColGames)->setText(here.toString(t.games));
        m_ui->tblTally->item(row, ColWins)->setText(here.toString(t.wins));
        // No games means no share, shown as a dash rather than a percentage.
        m_ui->tblTally->item(row, ColShare)->setText(t.games ? percent(t.share()) : tr("–"));
        m_ui->tblTally->item(row, ColExact)->setText(tr("%1 (%2)").arg(exactText, percent(exact)));
        m_ui->tblTally->item(row, ColInterval)->setText(interval);
    }
    fitTable(m_ui->tblTally);
}

void TplayFrm::fillWhyTable()
{
    const QList<HandGame::Case> cases = HandGame::nineCases();
    // One row per case and a last one for the totals.
    m_ui->tblWhy->setRowCount(int(cases.size()) + 1);
    const auto prize = [](bool wins) { return wins ? tr("bilen") : tr("leksaksbil"); };
    int keepWins = 0;
    int switchWins = 0;
    for (int row = 0; row < cases.size(); ++row) {
        const HandGame::Case &c = cases[row];
        // A first pick on the car leaves the host two doors: car A and pick A give "B eller C".
        // Otherwise he has just one.
        const QString host =
            c.hostDoors.size() == 1
                ? letter(c.hostDoors[0])
                : tr("%1 eller %2").arg(letter(c.hostDoors[0]), letter(c.hostDoors[1]));
        const QString texts[WhyColumns] = {letter(c.car), letter(c.pick), host, prize(c.keepWins),
                                           prize(c.switchWins)};
        for (int col = 0; col < WhyColumns; ++col) {
            auto *item = new QTableWidgetItem(texts[col]);
            item->setTextAlignment(Qt::AlignCenter);
            m_ui->tblWhy->setItem(row, col, item);
        }
        keepWins += c.keepWins;
        switchWins += c.switchWins;
    }

    const int totals = int(cases.size());
    auto *label = new QTableWidgetItem(tr("Vinster"));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_ui->tblWhy->font();
    bold.setBold(true);
    m_ui->tblWhy->setItem(totals, ColCar, label);
    // Starting at column 0, a span of ColKeep columns covers car, pick and host and ends right
    // before the first sum.
    m_ui->tblWhy->setSpan(totals, ColCar, 1, ColKeep);
    // The cells under the label's span are read as the label.
    for (int col = ColCar + 1; col < ColKeep; ++col) {
        auto *covered = new QTableWidgetItem;
        covered->setData(Qt::AccessibleTextRole, label->text());
        m_ui->tblWhy->setItem(totals, col, covered);
    }
    const int sums[] = {keepWins, switchWins};
    for (int col : {ColKeep, ColSwitch}) {
        // The index works because ColSwitch directly follows ColKeep. Keeping wins where the pick
        // is the car, so the sums are 3 and 6 of 9.
        auto *item =
            new QTableWidgetItem(tr("%1 av %2").arg(sums[col - ColKeep]).arg(cases.size()));
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(bold);
        m_ui->tblWhy->setItem(totals, col, item);
    }
    label->setFont(bold);
    // The totals are no case of their own.
    for (int col = 0; col < WhyColumns; ++col) {
        if (QTableWidgetItem *item = m_ui->tblWhy->item(totals, col))
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
}

void TplayFrm::fitTable(QTableWidget *table)
{
    // Every cell in view, no scrolling either way.
    table->resizeColumnsToContents();
    // Rows come after columns, since wrapped text takes its height from the column width.
    table->resizeRowsToContents();
    const int frame = 2 * table->frameWidth();
    int height = table->horizontalHeader()->sizeHint().height() + frame;
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    // isVisible() is false until the window is on screen, so a fit made earlier leaves out the row
    // headers' width.
    int width =
        (table->verticalHeader()->isVisible() ? table->verticalHeader()->sizeHint().width() : 0) +
        frame;
    for (int col = 0; col < table->columnCount(); ++col)
        width += table->columnWidth(col);
    // The height is fixed, but the width is only a minimum, so a layout may still widen the table.
    table->setFixedHeight(height);
    table->setMinimumWidth(width);
}

void TplayFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Repeats the constructor's fit now that the visible headers count towards the width.
    fitTable(m_ui->tblTally);
    fitTable(m_ui->tblWhy);
}

void TplayFrm::showWhy(bool shown)
{
    m_ui->grpWhy->setVisible(shown);
    if (shown)
        fitTable(m_ui->tblWhy);
}
