// SPDX-License-Identifier: MIT
// The window where the learner plays by hand, driven through its object names
// and the keyboard. Runs under Swedish regional settings (LC_ALL=sv_SE.UTF-8):
// shares carry a decimal comma.
#include "Door.h"
#include "Fonts.h"
#include "HandGame.h"
#include "PlayWin.h"
#include "Scenario.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <deque>
#include <memory>

using testSupport::child;

namespace {

// Plays the window through against scripted draws. open() stores a test's numbers in m_draws and
// gives the window a function that takes them one at a time: in a hand-played game the car, then
// the host's door if the pick is the car, then the next game's car. press() and accessKey() send
// keys to whatever has the focus, and the tests read back labels, accessible names, table cells
// and the HandGame state. init() zeroes the simulation's global results; cleanup() destroys the
// window, then fails the test if a draw went beyond the script or those globals changed.
const char *const DoorNames[] = {"doorA", "doorB", "doorC"};

// The drawn colours of what stands behind a door.
bool isCarRed(QRgb c)
{
    // Green below 70 keeps this apart from isToyYellow(), which needs green above 160, so one
    // pixel can't count for both.
    return qRed(c) > 180 && qGreen(c) < 70 && qBlue(c) < 70;
}

bool isToyYellow(QRgb c)
{
    // The upper bound on green leaves out pure yellow: (255, 255, 0) fails, (240, 190, 40) passes.
    return qRed(c) > 225 && qGreen(c) > 160 && qGreen(c) < 215 && qBlue(c) < 70;
}

int countPixels(const QImage &image, bool (*test)(QRgb))
{
    int n = 0;
    // One fixed 32-bit format, so pixel() reads plain opaque colours whatever format the grab came
    // in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            n += test(rgb.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

// A style that asks for no widget animation, as a desktop set to reduce motion does.
class StillStyle : public QProxyStyle
{
public:
    // Fusion is the base, so hints not answered below come from the same style that initTestCase()
    // sets for the application.
    StillStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

// Lets a QVariant hold Qt::Key, for the pickKey and decideKey columns of playWithKeys_data().
Q_DECLARE_METATYPE(Qt::Key)

class TestPlayWin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startState();
    void playWithKeys_data();
    void playWithKeys();
    void playWithMouse();
    void tabAndSpace();
    void animation_data();
    void animation();
    void tallyInSwedish();
    void playHundred_data();
    void playHundred();
    void whyTable();
    void screenReaderView();
    void accessKeysDistinct();
    void doorPictures();

private:
    // Opens a window whose doors come from `script`, animation off.
    void open(std::deque<int> script, bool animate = false);
    // Goes to the focus widget of the moment, so the tests depend on where the window puts the
    // focus after a step.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Alt and the key; waits for the button it names to be pressed.
    void accessKey(Qt::Key key);
    // The accessible name carries the state as well as the letter, so one comparison covers
    // picked, open and what stands behind. `door` runs from 0 to 2.
    QString doorName(int door) const
    {
        return child(m_window.get(), DoorNames[door])->accessibleName();
    }
    // Row 0 is staying, row 1 switching; the columns are games, wins, share, expected chance and
    // interval.
    QString tally(int row, int col) const
    {
        return child<QTableWidget>(m_window.get(), "tblTally")->item(row, col)->text();
    }

    // Declared before m_window and so destroyed after it: setStyle() takes no ownership, and the
    // style must outlive a window still using it.
    StillStyle m_stillStyle;
    std::unique_ptr<TplayFrm> m_window;
    std::deque<int> m_draws;
    // Set by the draw function in open(), which has to return an int and so can't use QVERIFY
    // itself; cleanup() turns it into a failure.
    bool m_drewTooMuch = false;
};

void TestPlayWin::initTestCase()
{
    loadFonts();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// Runs before each data row as well as each plain test, so no row sees what an earlier one left in
// the globals.
void TestPlayWin::init()
{
    m_drewTooMuch = false;
    for (int k : {0, 1})
        Repetitions[k] = Wins[k] = 0, WinProbability[k] = 0, ScenarioDone[k] = false;
}

void TestPlayWin::cleanup()
{
    // Destroyed before the checks, so they also cover what the window does while closing down.
    m_window.reset();
    QVERIFY2(!m_drewTooMuch, "the window drew more doors than the test scripted");
    // The simulation's scenario state is never touched.
    for (int k : {0, 1}) {
        QCOMPARE(Repetitions[k], 0);
        QCOMPARE(Wins[k], 0);
        QCOMPARE(WinProbability[k], 0.0L);
        QVERIFY(!ScenarioDone[k]);
    }
}

void TestPlayWin::open(std::deque<int> script, bool animate)
{
    // In place before the window is built, because the first car is drawn before a key is pressed:
    // startState() finds its script used up right after opening.
    m_draws = std::move(script);
    // `count` is an exclusive upper bound. An empty script, or a next number that is too large,
    // such as 2 when count is 2, sets the flag and yields 0, so the window can carry on until
    // cleanup() reports it. The rejected number stays at the front.
    m_window = std::make_unique<TplayFrm>(nullptr, [this](int count) {
        if (m_draws.empty() || m_draws.front() >= count) {
            m_drewTooMuch = true;
            return 0;
        }
        const int value = m_draws.front();
        m_draws.pop_front();
        return value;
    });
    child<QCheckBox>(m_window.get(), "chkAnimate")->setChecked(animate);
    m_window->show();
    // Keyboard focus needs an active window; without the wait below, QApplication::focusWidget()
    // could still be null when a test sends its first key.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestPlayWin::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : m_window.get(), key, modifiers);
}

void TestPlayWin::accessKey(Qt::Key key)
{
    QAbstractButton *target = nullptr;
    // Finds the button by the mnemonic in its text: "S&pela 100 omgångar" gives Alt+P. With two
    // matches the last would be used; accessKeysDistinct() checks that keys aren't shared.
    for (auto *button : m_window->findChildren<QAbstractButton *>()) {
        if (QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | key))
            target = button;
    }
    // Some keys move the focus instead, like Alt+M in playHundred(), and then there is no click to
    // wait for.
    if (!target) {
        press(key, Qt::AltModifier);
        return;
    }
    // A button shows itself pushed for a moment before it acts.
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    // The spy has to exist before the key is sent, or a click that comes at once would be missed.
    press(key, Qt::AltModifier);
    // The count is looked at first: wait() waits for a further signal, so after a click that has
    // already come it would run into its timeout.
    QVERIFY(clicked.count() == 1 || clicked.wait());
}

void TestPlayWin::startState()
{
    open({1});
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Spela själv"));
    QVERIFY(m_window->isWindow());
    QCOMPARE(m_window->windowModality(), Qt::NonModal);
    QCOMPARE(child<QLabel>(m_window.get(), "lblStep")->text(), QStringLiteral("Välj en dörr"));
    QCOMPARE(child<QLabel>(m_window.get(), "lblResult")->text(), QString());
    QCOMPARE(doorName(0), QStringLiteral("Dörr A, stängd"));
    QCOMPARE(doorName(1), QStringLiteral("Dörr B, stängd"));
    QCOMPARE(doorName(2), QStringLiteral("Dörr C, stängd"));
    // Nothing to decide and nothing to deal again until a door is picked.
    for (const char *name : {"btnStay", "btnSwitch", "btnNewGame"})
        QVERIFY2(!child(m_window.get(), name)->isEnabled(), name);
    QCOMPARE(QApplication::focusWidget(), child(m_window.get(), "doorA"));
    QVERIFY(!child(m_window.get(), "grpWhy")->isVisible());
    QCOMPARE(child<QPushButton>(m_window.get(), "btnPlayMany")->text(),
             QStringLiteral("S&pela 100 omgångar"));
    QCOMPARE(m_window->game().car(), 1);
    QVERIFY(m_draws.empty());

    // Escape closes the window.
    press(Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

void TestPlayWin::playWithKeys_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<Qt::Key>("pickKey");
    QTest::addColumn<int>("pick");
    // When the pick is the car, the host chooses between two toy doors and the draw counts them
    // from the left: pick A, draw 1 opens C; pick C, draw 0 opens A.
    QTest::addColumn<int>("hostDraw"); // -1: the host has no choice
    QTest::addColumn<int>("opened");
    QTest::addColumn<Qt::Key>("decideKey");
    QTest::addColumn<int>("decideModifiers"); // Alt: the access key of a button
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("result");

    // Space presses the focused "Stå kvar"; Alt+Y is "Byt"; a door's key picks that door.
    QTest::newRow("pick car, stay with Space")
        << 0 << Qt::Key_A << 0 << 1 << 2 << Qt::Key_Space << 0 << 0 << "Du vann bilen!";
    QTest::newRow("pick car, switch with Alt+Y")
        << 2 << Qt::Key_3 << 2 << 0 << 0 << Qt::Key_Y << int(Qt::AltModifier) << 1
        << "Du fick en leksaksbil.";
    // Car behind B and C picked: A is the one door the host may open, so no draw is scripted.
    QTest::newRow("pick toy, stay with its key")
        << 1 << Qt::Key_C << 2 << -1 << 0 << Qt::Key_C << 0 << 2 << "Du fick en leksaksbil.";
    QTest::newRow("pick toy, switch with the other door's key")
        << 1 << Qt::Key_1 << 0 << -1 << 2 << Qt::Key_B << 0 << 1 << "Du vann bilen!";
    QTest::newRow("pick toy, switch with Alt+Y") << 0 << Qt::Key_B << 1 << -1 << 2 << Qt::Key_Y
                                                 << int(Qt::AltModifier) << 0 << "Du vann bilen!";
}

void TestPlayWin::playWithKeys()
{
    QFETCH(int, car);
    QFETCH(Qt::Key, pickKey);
    QFETCH(int, pick);
    QFETCH(int, hostDraw);
    QFETCH(int, opened);
    QFETCH(Qt::Key, decideKey);
    QFETCH(int, decideModifiers);
    QFETCH(int, chosen);
    QFETCH(QString, result);

    std::deque<int> script{car};
    if (hostDraw >= 0)
        script.push_back(hostDraw);
    // Used when Space deals again at the end. A host that drew without having a choice would reach
    // for this number, and cleanup() would report it.
    script.push_back(1); // the next game's car
    open(script);

    // Step 1 to 2: the pick, and the host's door at once (no animation).
    press(pickKey);
    // The door indexes 0, 1 and 2 add up to 3: pick 2 and opened 0 leave 1.
    const int other = 3 - pick - opened;
    QCOMPARE(doorName(pick), QStringLiteral("Dörr %1, vald").arg(QChar(u'A' + pick)));
    QCOMPARE(doorName(opened),
             QStringLiteral("Dörr %1, öppen, leksaksbil").arg(QChar(u'A' + opened)));
    QCOMPARE(doorName(other), QStringLiteral("Dörr %1, stängd").arg(QChar(u'A' + other)));
    const QString question = child<QLabel>(m_window.get(), "lblStep")->text();
    QVERIFY2(question.contains(QStringLiteral("Stå kvar vid dörr %1 eller byt till dörr %2?")
                                   .arg(QChar(u'A' + pick))
                                   .arg(QChar(u'A' + other))),
             qPrintable(question));
    auto *stay = child<QPushButton>(m_window.get(), "btnStay");
    QVERIFY(stay->isEnabled());
    QVERIFY(child(m_window.get(), "btnSwitch")->isEnabled());
    // The focus has to land here by itself, since the row that stays with Space sends its key
    // without moving it first.
    QCOMPARE(QApplication::focusWidget(), stay);
    QCOMPARE(stay->accessibleDescription(), question);

    // Pressing the opened door does nothing.
    press(Qt::Key(Qt::Key_A + opened));
    QCOMPARE(m_window->game().step(), HandGame::Step::Decide);

    // Step 3: all doors open and the result reads.
    if (decideModifiers & Qt::AltModifier)
        accessKey(decideKey);
    else
        press(decideKey);
    QCOMPARE(child<QLabel>(m_window.get(), "lblResult")->text(), result);
    // The "vald" mark belongs to the final choice, not the first pick: after a switch it has moved
    // to the other door.
    for (int d = 0; d < 3; ++d) {
        QString name = QStringLiteral("Dörr %1").arg(QChar(u'A' + d));
        if (d == chosen)
            name += QStringLiteral(", vald");
        name += d == car ? QStringLiteral(", öppen, bil") : QStringLiteral(", öppen, leksaksbil");
        QCOMPARE(doorName(d), name);
    }
    auto *newGame = child<QPushButton>(m_window.get(), "btnNewGame");
    QVERIFY(newGame->isEnabled());
    QCOMPARE(QApplication::focusWidget(), newGame);
    QVERIFY(newGame->accessibleDescription().endsWith(result));
    // The strategy follows from the doors and not from the key, so switching with Alt+Y and with
    // the door's own key must be counted alike.
    const auto strategy = chosen == pick ? HandGame::Strategy::Keep : HandGame::Strategy::Switch;
    QCOMPARE(m_window->game().tally(strategy).games, 1);
    QCOMPARE(m_window->game().tally(strategy).wins,
             result == QStringLiteral("Du vann bilen!") ? 1 : 0);
    auto *why = child<QTableWidget>(m_window.get(), "tblWhy");
    const QList<QTableWidgetItem *> selected = why->selectedItems();
    // One whole row of five cells is selected: the case just played.
    QCOMPARE(selected.size(), 5);
    // Three rows for each car position, one for each pick: car 1 and pick 2 give row 5.
    QCOMPARE(selected.front()->row(), car * 3 + pick);

    // Doors do nothing once the game is over; Space on "Ny omgång" deals again.
    press(Qt::Key_A);
    QCOMPARE(m_window->game().step(), HandGame::Step::Done);
    press(Qt::Key_Space);
    QCOMPARE(child<QLabel>(m_window.get(), "lblStep")->text(), QStringLiteral("Välj en dörr"));
    QCOMPARE(child<QLabel>(m_window.get(), "lblResult")->text(), QString());
    for (int d = 0; d < 3; ++d)
        QCOMPARE(doorName(d), QStringLiteral("Dörr %1, stängd").arg(QChar(u'A' + d)));
    QCOMPARE(m_window->game().car(), 1);
    QCOMPARE(QApplication::focusWidget(), child(m_window.get(), "doorA"));
    // The opposite check to m_drewTooMuch: no scripted number is left over.
    QVERIFY(m_draws.empty());
}

void TestPlayWin::playWithMouse()
{
    // Car behind C; C is picked, so the host draws, and 0 opens A. The final 1 is the car of the
    // game dealt at the end.
    open({2, 0, 1});
    auto *doorC = child<TDoor>(m_window.get(), "doorC");
    QTest::mouseClick(doorC, Qt::LeftButton);
    QVERIFY(doorC->isPicked());
    QVERIFY(child<TDoor>(m_window.get(), "doorA")->isOpen());
    // Clicking the other closed door switches to it.
    QTest::mouseClick(child(m_window.get(), "doorB"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(m_window.get(), "lblResult")->text(),
             QStringLiteral("Du fick en leksaksbil."));
    QVERIFY(child<TDoor>(m_window.get(), "doorB")->isPicked());
    QVERIFY(!doorC->isPicked());
    QTest::mouseClick(child(m_window.get(), "btnNewGame"), Qt::LeftButton);
    QCOMPARE(m_window->game().step(), HandGame::Step::Pick);
    QVERIFY(m_draws.empty());
}

void TestPlayWin::tabAndSpace()
{
    // The doors are in the tab chain; Space presses the focused one.
    open({0});
    QCOMPARE(QApplication::focusWidget(), child(m_window.get(), "doorA"));
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(m_window.get(), "doorB"));
    press(Qt::Key_Space);
    // With the car behind A and B picked, the host can open just C, so the script needs no second
    // number.
    QCOMPARE(doorName(1), QStringLiteral("Dörr B, vald"));
    QCOMPARE(doorName(2), QStringLiteral("Dörr C, öppen, leksaksbil"));
    // From "Stå kvar" one Tab reaches "Byt".
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child(m_window.get(), "btnSwitch"));
    press(Qt::Key_Space);
    QCOMPARE(child<QLabel>(m_window.get(), "lblResult")->text(), QStringLiteral("Du vann bilen!"));
    // Won by switching: the mark has gone from B to A.
    QCOMPARE(doorName(0), QStringLiteral("Dörr A, vald, öppen, bil"));
}

void TestPlayWin::animation_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("still");
    QTest::addColumn<bool>("animates");
    QTest::newRow("check box on") << true << false << true;
    QTest::newRow("check box off") << false << false << false;
    // The style's answer wins over a ticked check box.
    QTest::newRow("desktop asks for none") << true << true << false;
}

void TestPlayWin::animation()
{
    QFETCH(bool, checked);
    QFETCH(bool, still);
    QFETCH(bool, animates);
    open({0, 0, 2}, checked);
    // Put on after open(), so animates() has to follow the window's present style, not the one it
    // was built with.
    if (still)
        m_window->setStyle(&m_stillStyle);
    QCOMPARE(m_window->animates(), animates);

    press(Qt::Key_A); // the car's door: the host opens B
    auto *doorB = child<TDoor>(m_window.get(), "doorB");
    auto *stay = child<QPushButton>(m_window.get(), "btnStay");
    // The door counts as open from the start of its swing; isOpening() tells whether it is still
    // moving.
    QVERIFY(doorB->isOpen());
    QCOMPARE(doorB->isOpening(), animates);
    // The choice waits until the door stands open.
    QCOMPARE(stay->isEnabled(), !animates);
    if (animates) {
        // A is the picked door, so once the choice is open this key would mean staying.
        press(Qt::Key_A); // not taken while the door swings
        QCOMPARE(m_window->game().step(), HandGame::Step::Decide);
    }
    // Polls until the swing is over; without animation it holds at the first look.
    QTRY_VERIFY(stay->isEnabled());
    QVERIFY(!doorB->isOpening());

    press(Qt::Key_Space);
    QCOMPARE(child<TDoor>(m_window.get(), "doorC")->isOpening(), animates);
    // The text may come after the doors have swung open, hence the retry.
    QTRY_COMPARE(child<QLabel>(m_window.get(), "lblResult")->text(),
                 QStringLiteral("Du vann bilen!"));
    QCOMPARE(m_window->game().tally(HandGame::Strategy::Keep).games, 1);
    // Back to the application's style, so the window no longer refers to m_stillStyle when
    // cleanup() destroys it.
    m_window->setStyle(nullptr);
}

void TestPlayWin::tallyInSwedish()
{
    // Ten games with the car always behind B and A picked: keeping loses each time.
    std::deque<int> script;
    // Eleven cars for ten games: one dealt by open() and one by each "Ny omgång". The host has to
    // open C each time, so there are no host draws in between.
    for (int g = 0; g < 11; ++g)
        script.push_back(1);
    open(script);
    QCOMPARE(tally(0, 0), QStringLiteral("0"));
    // No games means no share, shown as a dash; after ten lost games it is a real 0,0 %.
    QCOMPARE(tally(0, 2), QStringLiteral("–"));
    // The expected chance is there before anything is played. A no-break space stands between
    // number and percent sign.
    QCOMPARE(tally(0, 3), QStringLiteral("1/3 (33,3\u00a0%)"));
    QCOMPARE(tally(1, 3), QStringLiteral("2/3 (66,7\u00a0%)"));
    QCOMPARE(tally(0, 4), QStringLiteral("från 10 omgångar"));

    for (int g = 1; g <= 10; ++g) {
        press(Qt::Key_A);
        accessKey(Qt::Key_S);
        QCOMPARE(tally(0, 0), QString::number(g));
        // The interval is withheld until the tenth game; the text that replaces it is checked
        // after the loop.
        if (g < 10)
            QCOMPARE(tally(0, 4), QStringLiteral("från 10 omgångar"));
        accessKey(Qt::Key_N);
    }
    QCOMPARE(tally(0, 1), QStringLiteral("0"));
    QCOMPARE(tally(0, 2), QStringLiteral("0,0\u00a0%"));
    // Wilson: 0 wins of 10 lie in [0, 0.2775].
    QCOMPARE(tally(0, 4), QStringLiteral("0,0\u00a0% – 27,8\u00a0%"));
    QCOMPARE(tally(1, 0), QStringLiteral("0"));

    // "Nollställ" clears both rows.
    accessKey(Qt::Key_O);
    QCOMPARE(tally(0, 0), QStringLiteral("0"));
    QCOMPARE(tally(0, 2), QStringLiteral("–"));
    QCOMPARE(tally(0, 4), QStringLiteral("från 10 omgångar"));
    QVERIFY(m_draws.empty());
}

void TestPlayWin::playHundred_data()
{
    QTest::addColumn<int>("strategyIndex");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("wins");
    QTest::addColumn<QString>("share");
    // Wilson interval with z = 1.96: for 34 of 100 the centre is 0.346 and the half-width 0.091,
    // which gives 25,5 to 43,7.
    QTest::addColumn<QString>("interval");
    // The car at g % 3, the pick always A: the pick is the car in 34 of 100 games.
    QTest::newRow("keep") << 0 << 0 << "34"
                          << "34,0\u00a0%"
                          << "25,5\u00a0% – 43,7\u00a0%";
    // Same doors, opposite outcome: the 66 games where the pick is a toy are won. The interval
    // mirrors the one for keeping: 100 - 43,7 = 56,3.
    QTest::newRow("switch") << 1 << 1 << "66"
                            << "66,0\u00a0%"
                            << "56,3\u00a0% – 74,5\u00a0%";
}

void TestPlayWin::playHundred()
{
    QFETCH(int, strategyIndex);
    QFETCH(int, row);
    QFETCH(QString, wins);
    QFETCH(QString, share);
    QFETCH(QString, interval);

    // The game on the table: car behind C, A picked, the host opens B.
    std::deque<int> script{2};
    // Draw order in an automatic game: the car, the player's pick, then the host's door if those
    // two agree. g = 0 scripts 0, 0, 0; g = 1 scripts 1, 0; g = 3 scripts 0, 0, 1. With 34 host
    // draws that makes 234 numbers.
    for (int g = 0; g < 100; ++g) {
        script.push_back(g % 3);
        script.push_back(0);
        if (g % 3 == 0)
            script.push_back(g % 2);
    }
    open(script);
    press(Qt::Key_A);

    // Choose the strategy with the keyboard: Alt+M puts the focus on the list.
    accessKey(Qt::Key_M);
    auto *strategy = child<QComboBox>(m_window.get(), "cmbStrategy");
    QCOMPARE(QApplication::focusWidget(), strategy);
    // The list starts on staying, index 0, so one Down reaches switching.
    if (strategyIndex == 1)
        press(Qt::Key_Down);
    QCOMPARE(strategy->currentIndex(), strategyIndex);
    accessKey(Qt::Key_P);

    // Exactly 100: the half-played game on the table isn't counted.
    QCOMPARE(tally(row, 0), QStringLiteral("100"));
    QCOMPARE(tally(row, 1), wins);
    QCOMPARE(tally(row, 2), share);
    QCOMPARE(tally(row, 4), interval);
    QCOMPARE(tally(1 - row, 0), QStringLiteral("0"));
    QVERIFY(m_draws.empty());

    // The hand game waits where it was.
    QCOMPARE(m_window->game().step(), HandGame::Step::Decide);
    QCOMPARE(doorName(0), QStringLiteral("Dörr A, vald"));
    QCOMPARE(doorName(1), QStringLiteral("Dörr B, öppen, leksaksbil"));
    QCOMPARE(doorName(2), QStringLiteral("Dörr C, stängd"));
}

void TestPlayWin::whyTable()
{
    open({0});
    auto *panel = child<QGroupBox>(m_window.get(), "grpWhy");
    QVERIFY(!panel->isVisible());
    accessKey(Qt::Key_V);
    QVERIFY(panel->isVisible());

    auto *table = child<QTableWidget>(m_window.get(), "tblWhy");
    // Nine cases, three car positions times three picks, and a row of totals.
    QCOMPARE(table->rowCount(), 10);
    int keepCars = 0;
    int switchCars = 0;
    for (int row = 0; row < 9; ++row) {
        const QString car = table->item(row, 0)->text();
        const QString pick = table->item(row, 1)->text();
        const QString host = table->item(row, 2)->text();
        // The host may open neither the car's door nor the picked one. contains() is case
        // sensitive, so the word "eller" can't match a door letter.
        QVERIFY(!host.contains(car));
        QVERIFY(!host.contains(pick));
        // Two doors to name when the pick is the car, a single letter otherwise: car A and pick B
        // leave C.
        QCOMPARE(host.size(), car == pick ? QStringLiteral("B eller C").size() : 1);
        QCOMPARE(table->item(row, 3)->text(),
                 car == pick ? QStringLiteral("bilen") : QStringLiteral("leksaksbil"));
        QCOMPARE(table->item(row, 4)->text(),
                 car == pick ? QStringLiteral("leksaksbil") : QStringLiteral("bilen"));
        // The comparison adds 1 where the cell says the car: column 3 counts wins for staying,
        // column 4 for switching.
        keepCars += table->item(row, 3)->text() == QStringLiteral("bilen");
        switchCars += table->item(row, 4)->text() == QStringLiteral("bilen");
    }
    QCOMPARE(keepCars, 3);
    QCOMPARE(switchCars, 6);
    QCOMPARE(table->item(9, 3)->text(), QStringLiteral("3 av 9"));
    QCOMPARE(table->item(9, 4)->text(), QStringLiteral("6 av 9"));
    // Row 4 is car 1 and pick 1, the same car * 3 + pick order that playWithKeys() expects of the
    // selected row.
    QCOMPARE(table->item(4, 0)->text() + table->item(4, 1)->text(), QStringLiteral("BB"));
    QCOMPARE(table->item(4, 2)->text(), QStringLiteral("A eller C"));

    // Every case row is in view: no scrolling.
    QVERIFY2(table->visualItemRect(table->item(9, 4)).bottom() <= table->viewport()->height(),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(table->visualItemRect(table->item(9, 4)).bottom())
                            .arg(table->viewport()->height())));

    accessKey(Qt::Key_V);
    QVERIFY(!panel->isVisible());
}

void TestPlayWin::screenReaderView()
{
    // What assistive technology reads through the accessibility interfaces:
    // the doors as buttons named with their state, the step, the result and
    // the tally's cells under their headers.
    open({1, 1});
    // A missing interface gives a readable mismatch instead of a null pointer access.
    const auto name = [this](const char *object) {
        QAccessibleInterface *iface =
            QAccessible::queryAccessibleInterface(child(m_window.get(), object));
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    QAccessibleInterface *doorB =
        QAccessible::queryAccessibleInterface(child(m_window.get(), "doorB"));
    QVERIFY(doorB);
    QCOMPARE(doorB->role(), QAccessible::Button);
    QVERIFY(doorB->state().focusable);
    QCOMPARE(name("doorB"), QStringLiteral("Dörr B, stängd"));
    QCOMPARE(name("lblStep"), QStringLiteral("Välj en dörr"));

    press(Qt::Key_B);
    QCOMPARE(name("doorB"), QStringLiteral("Dörr B, vald"));
    QVERIFY(name("lblStep").startsWith(QStringLiteral("Tävlingsledaren öppnade dörr")));
    // The focus moves to the choice, which carries the question.
    QAccessibleInterface *focused =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Stå kvar"));
    QCOMPARE(focused->text(QAccessible::Description), name("lblStep"));

    press(Qt::Key_Space);
    QCOMPARE(name("doorB"), QStringLiteral("Dörr B, vald, öppen, bil"));
    QCOMPARE(name("lblResult"), QStringLiteral("Du vann bilen!"));
    // Asked for again because the focus has moved on from "Stå kvar".
    focused = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Ny omgång"));
    QCOMPARE(focused->text(QAccessible::Description),
             QStringLiteral("Du stod kvar vid dörr B. Bilen stod bakom dörr B. Du vann bilen!"));

    QAccessibleInterface *table =
        QAccessible::queryAccessibleInterface(child(m_window.get(), "tblTally"));
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->columnDescription(1), QStringLiteral("Vinster"));
    QCOMPARE(table->tableInterface()->rowDescription(0), QStringLiteral("Stå kvar"));
    // Wins of staying: B was picked, kept, and held the car.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("1"));
}

void TestPlayWin::accessKeysDistinct()
{
    open({0});
    QMap<QChar, QString> keys;
    QStringList texts;
    for (auto *button : m_window->findChildren<QAbstractButton *>())
        texts << button->text();
    for (auto *label : m_window->findChildren<QLabel *>()) {
        // A label's access key works by moving the focus to its buddy, so a label without one has
        // no key to clash.
        if (label->buddy())
            texts << label->text();
    }
    for (const QString &text : texts) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty())
            continue;
        // toString() gives text such as "Alt+P", whose last character is the key.
        const QChar key = mnemonic.toString().back().toUpper();
        QVERIFY2(!keys.contains(key),
                 qPrintable(QStringLiteral("%1 and %2 share Alt+%3").arg(keys[key], text, key)));
        keys.insert(key, text);
    }
    // Keeps the test from passing merely because few or no mnemonics were found.
    QVERIFY(keys.size() >= 8);
}

void TestPlayWin::doorPictures()
{
    // The first game has the car behind C. The 0 puts it behind A in the game dealt at the end, so
    // the closed door grabbed there does hide the car.
    open({2, 0});
    m_window->resize(600, 640);
    press(Qt::Key_A);     // the host opens B
    accessKey(Qt::Key_Y); // switch to C: the car

    int carPixels[3];
    int toyPixels[3];
    for (int d = 0; d < 3; ++d) {
        const QImage picture = child(m_window.get(), DoorNames[d])->grab().toImage();
        carPixels[d] = countPixels(picture, isCarRed);
        toyPixels[d] = countPixels(picture, isToyYellow);
    }
    // Both colours are checked on each door, so a swapped or doubled picture fails too.
    QVERIFY2(carPixels[2] > 100 && toyPixels[2] == 0, qPrintable(QString::number(carPixels[2])));
    for (int d : {0, 1})
        QVERIFY2(toyPixels[d] > 30 && carPixels[d] == 0, qPrintable(QString::number(toyPixels[d])));
    // The real car is drawn larger than a toy.
    QVERIFY(carPixels[2] > 2 * toyPixels[0]);

    // The held door carries the highlight colour; the others do not.
    const QColor highlight = m_window->palette().color(QPalette::Highlight);
    // Counts exact matches, so pixels blended at an edge are left out.
    const auto highlighted = [&](int d) {
        const QImage picture = child(m_window.get(), DoorNames[d])->grab().toImage();
        int n = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixelColor(x, y) == highlight;
        }
        return n;
    };
    // C is held after the switch; A, picked first, has to have lost the colour.
    QVERIFY(highlighted(2) > 50);
    QCOMPARE(highlighted(0), 0);

    // Drawn to the window's size: a larger window draws a larger car.
    m_window->resize(900, 900);
    // The layout may follow the resize later, so the grab waits until the door has grown.
    QTRY_VERIFY(child(m_window.get(), "doorC")->height() > 300);
    const int larger = countPixels(child(m_window.get(), "doorC")->grab().toImage(), isCarRed);
    // More than one and a half times the red pixels: 400 before would need over 600 now.
    QVERIFY2(larger > carPixels[2] * 3 / 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(carPixels[2]).arg(larger)));

    // A closed door shows neither car.
    accessKey(Qt::Key_N);
    const QImage closed = child(m_window.get(), "doorA")->grab().toImage();
    QCOMPARE(countPixels(closed, isCarRed), 0);
    QCOMPARE(countPixels(closed, isToyYellow), 0);
}

// Creates the QApplication before the test object, and so before the style held in m_stillStyle.
// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPlayWin)
#include "tst_playwin.moc"
