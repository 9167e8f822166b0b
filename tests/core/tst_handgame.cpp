// SPDX-License-Identifier: MIT
#include "GameStream.h"
#include "HandGame.h"
#include "RunTime.h"

#include <QTest>

#include <deque>
#include <set>
#include <stdexcept>

namespace {

using Strategy = HandGame::Strategy;

// A door source that hands out a fixed list of draws and records what range
// each draw was asked for.
class ScriptedDoors
{
public:
    // The default empty script makes the first draw throw, unless add() has supplied values by
    // then.
    explicit ScriptedDoors(std::deque<int> draws = {}) : m_draws(std::move(draws)) {}

    // The returned function keeps a pointer to this object, so the object must stay in place and
    // outlive every game that draws from it. In return, values passed to add() later still reach a
    // game that is already running.
    HandGame::DoorSource source()
    {
        // The value leaves the queue before its range is checked, and its count is recorded only
        // after the check, so m_counts lists accepted draws alone.
        return [this](int count) {
            if (m_draws.empty())
                throw std::runtime_error("the game drew more than was scripted");
            const int value = m_draws.front();
            m_draws.pop_front();
            if (value < 0 || value >= count)
                throw std::runtime_error("a scripted draw lies outside the range asked for");
            m_counts.push_back(count);
            return value;
        };
    }

    // New values go to the back, so they are handed out after those still waiting.
    void add(std::initializer_list<int> draws) { m_draws.insert(m_draws.end(), draws); }
    // True once the whole script has been handed out. Since one draw too many throws, this check
    // after a test proves that the game drew exactly as often as planned.
    bool used() const { return m_draws.empty(); }
    const std::vector<int> &counts() const { return m_counts; }

private:
    std::deque<int> m_draws;
    std::vector<int> m_counts;
};

} // namespace

// Qt Test calls the private slots in declaration order and runs a slot once per row of the slot
// with the same name plus _data. HandGame takes its draws from ScriptedDoors where a test needs a
// known course, and from the program's GameStream where the shared random stream itself is under
// test.
class TestHandGame : public QObject
{
    Q_OBJECT
private slots:
    void hostOpensAToyCar_data();
    void hostOpensAToyCar();
    void hostCoversBothDoorsWhenPickHidesCar_data();
    void hostCoversBothDoorsWhenPickHidesCar();
    void outcome_data();
    void outcome();
    void stepsInOrder();
    void tallyAndIntervalThreshold();
    void wilson_data();
    void wilson();
    void playManyAddsGames_data();
    void playManyAddsGames();
    void playManyOnTheProgramStream();
    void drawsComeFromTheProgramStream();
    void nineCases();
};

// Doors are numbered 0 to 2 and shown as A to C. The three pairs with car equal to pick get two
// rows each, one per host draw, and the six others get one, which makes 12 rows.
void TestHandGame::hostOpensAToyCar_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("hostDraw");
    for (int car = 0; car < 3; ++car) {
        for (int pick = 0; pick < 3; ++pick) {
            // 'A' + car is an int, so the cast back to char is needed to append a letter.
            const QByteArray name =
                QByteArray("car ") + char('A' + car) + " pick " + char('A' + pick);
            if (car == pick) {
                QTest::newRow(name + " draw 0") << car << pick << 0;
                QTest::newRow(name + " draw 1") << car << pick << 1;
            } else {
                // -1 marks a row where the host has one door left to open and must not draw.
                QTest::newRow(name) << car << pick << -1;
            }
        }
    }
}

// The script holds the car first and the host's draw second, because the game asks for them in
// that order. With car 0 and pick 1 the host can only open 2, so the script is just {0}.
void TestHandGame::hostOpensAToyCar()
{
    QFETCH(int, car);
    QFETCH(int, pick);
    QFETCH(int, hostDraw);
    ScriptedDoors doors({car});
    if (hostDraw >= 0)
        doors.add({hostDraw});
    HandGame game(doors.source());
    QCOMPARE(game.step(), HandGame::Step::Pick);
    QCOMPARE(game.car(), car);
    game.pick(pick);
    QCOMPARE(game.step(), HandGame::Step::Decide);
    QCOMPARE(game.firstPick(), pick);
    QCOMPARE(game.chosen(), pick);
    QVERIFY(game.opened() >= 0 && game.opened() < 3);
    QVERIFY(game.opened() != pick);
    QVERIFY(game.opened() != car);
    // The host draws only when there is a choice, and then between two doors.
    QVERIFY(doors.used());
    // The counts show what each draw was asked for: 3 for the car, then 2 for the host if the pick
    // hides the car.
    const std::vector<int> expectedCounts =
        hostDraw >= 0 ? std::vector<int>{3, 2} : std::vector<int>{3};
    QCOMPARE(doors.counts(), expectedCounts);
}

// The expected doors are in ascending order, which fixes the meaning of the host's draw: 0 opens
// the lower of the two other doors and 1 the higher.
void TestHandGame::hostCoversBothDoorsWhenPickHidesCar_data()
{
    QTest::addColumn<int>("door");
    QTest::addColumn<QList<int>>("others");
    QTest::newRow("A") << 0 << QList<int>{1, 2};
    QTest::newRow("B") << 1 << QList<int>{0, 2};
    QTest::newRow("C") << 2 << QList<int>{0, 1};
}

// Plays the same car and pick twice, with host draws 0 and 1. For door 1 the list must come out as
// 0, 2; a host who ignored the draw would give the same door twice.
void TestHandGame::hostCoversBothDoorsWhenPickHidesCar()
{
    QFETCH(int, door);
    QFETCH(QList<int>, others);
    QList<int> opened;
    for (int hostDraw : {0, 1}) {
        ScriptedDoors doors({door, hostDraw});
        HandGame game(doors.source());
        game.pick(door);
        opened << game.opened();
    }
    QCOMPARE(opened, others);
}

// Nine pairs times two strategies give 18 rows. Keeping wins in the three where pick equals car,
// switching in the other six.
void TestHandGame::outcome_data()
{
    QTest::addColumn<int>("car");
    QTest::addColumn<int>("pick");
    QTest::addColumn<Strategy>("strategy");
    QTest::addColumn<bool>("wins");
    for (int car = 0; car < 3; ++car) {
        for (int pick = 0; pick < 3; ++pick) {
            const QByteArray name =
                QByteArray("car ") + char('A' + car) + " pick " + char('A' + pick);
            QTest::newRow(name + " keep") << car << pick << Strategy::Keep << (pick == car);
            QTest::newRow(name + " switch") << car << pick << Strategy::Switch << (pick != car);
        }
    }
}

void TestHandGame::outcome()
{
    QFETCH(int, car);
    QFETCH(int, pick);
    QFETCH(Strategy, strategy);
    QFETCH(bool, wins);
    // The 1 is drawn only when the pick hides the car. Otherwise it stays in the script, so this
    // test does not check used().
    ScriptedDoors doors({car, 1});
    HandGame game(doors.source());
    game.pick(pick);
    const int opened = game.opened();
    game.decide(strategy);
    QCOMPARE(game.step(), HandGame::Step::Done);
    QCOMPARE(game.strategy(), strategy);
    QCOMPARE(game.won(), wins);
    if (strategy == Strategy::Keep) {
        QCOMPARE(game.chosen(), pick);
    } else {
        // Being neither the first pick nor the opened door leaves a single door, so these two
        // checks pin down where switching lands.
        QVERIFY(game.chosen() != pick);
        QVERIFY(game.chosen() != opened);
    }
    QCOMPARE(game.chosen() == car, wins);

    const auto other = strategy == Strategy::Keep ? Strategy::Switch : Strategy::Keep;
    QCOMPARE(game.tally(strategy).games, 1);
    QCOMPARE(game.tally(strategy).wins, wins ? 1 : 0);
    // The strategies are counted apart, so the one not played must still have no games.
    QCOMPARE(game.tally(other).games, 0);
}

// Calls made at the wrong step throw logic_error and doors outside 0 to 2 throw out_of_range.
// Neither may change the game or use up a draw: the script holds just the two cars, 2 and then 1,
// and a stray draw would upset the checks after newGame().
void TestHandGame::stepsInOrder()
{
    ScriptedDoors doors({2, 1});
    HandGame game(doors.source());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, game.decide(Strategy::Keep));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.pick(3));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.pick(-1));
    QCOMPARE(game.step(), HandGame::Step::Pick);
    // With the car behind 2 the host has to open 1, so no draw is taken here and the scripted 1 is
    // left for the next game's car.
    game.pick(0);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, game.pick(1));
    game.decide(Strategy::Switch);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, game.decide(Strategy::Keep));
    // The refused second decision must not have been counted.
    QCOMPARE(game.tally(Strategy::Switch).games, 1);

    // A new game draws a fresh car and forgets the last game's doors.
    game.newGame();
    QCOMPARE(game.step(), HandGame::Step::Pick);
    QCOMPARE(game.car(), 1);
    QCOMPARE(game.firstPick(), HandGame::NoDoor);
    QCOMPARE(game.opened(), HandGame::NoDoor);
    QVERIFY(doors.used());
    // newGame() clears the doors but keeps the tally.
    QCOMPARE(game.tally(Strategy::Switch).games, 1);
}

void TestHandGame::tallyAndIntervalThreshold()
{
    // Car behind A every time; the first pick is A, so keeping always wins
    // and switching always loses.
    ScriptedDoors doors({0});
    HandGame game(doors.source());
    for (int i = 1; i <= 10; ++i) {
        // Each draw must be queued before the call that takes it: the host's before pick(), the
        // next car before newGame().
        doors.add({i % 2});
        game.pick(0);
        // Games 1 to 7 keep and 8 to 10 switch. After i = 8 the tallies are therefore 7 games for
        // keeping and 1 for switching.
        game.decide(i <= 7 ? Strategy::Keep : Strategy::Switch);
        doors.add({0});
        game.newGame();
        const HandGame::Tally keep = game.tally(Strategy::Keep);
        QCOMPARE(keep.games, qMin(i, 7));
        QCOMPARE(keep.wins, qMin(i, 7));
        QCOMPARE(game.tally(Strategy::Switch).games, qMax(0, i - 7));
        QCOMPARE(game.tally(Strategy::Switch).wins, 0);
    }
    QCOMPARE(game.tally(Strategy::Keep).share(), 1.0);
    QCOMPARE(game.tally(Strategy::Switch).share(), 0.0);
    // Ten games were played in all, but only 7 by keeping. The threshold of 10 applies to each
    // tally by itself.
    QVERIFY(!game.tally(Strategy::Keep).hasInterval());

    HandGame::Tally t;
    t.games = 9;
    QVERIFY(!t.hasInterval());
    t.games = 10;
    QVERIFY(t.hasInterval());
    // An empty tally has a share of 0 and does not divide by zero.
    QCOMPARE(HandGame::Tally{}.share(), 0.0);

    game.resetTally();
    QCOMPARE(game.tally(Strategy::Keep).games, 0);
    QCOMPARE(game.tally(Strategy::Keep).wins, 0);
    QCOMPARE(game.tally(Strategy::Switch).games, 0);
    // The game on the table goes on.
    QCOMPARE(game.step(), HandGame::Step::Pick);
}

void TestHandGame::wilson_data()
{
    // Reference values found by solving |x/n - p| = z sqrt(p (1 - p) / n) for
    // p by bisection, z the 97.5th normal percentile.
    QTest::addColumn<qint64>("wins");
    QTest::addColumn<qint64>("games");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // The values are wrapped in qint64 because Qt Test requires the streamed type to match the
    // column's type exactly; a bare 0 would be an int.
    QTest::newRow("0 of 10") << qint64(0) << qint64(10) << 0.0 << 0.277533;
    // Swapping wins and losses mirrors the interval about one half: 1 - 0.277533 = 0.722467. The
    // rows for 33 and 67 of 100 are such a pair too.
    QTest::newRow("10 of 10") << qint64(10) << qint64(10) << 0.722467 << 1.0;
    QTest::newRow("1 of 10") << qint64(1) << qint64(10) << 0.017876 << 0.404150;
    QTest::newRow("3 of 10") << qint64(3) << qint64(10) << 0.107791 << 0.603222;
    QTest::newRow("5 of 10") << qint64(5) << qint64(10) << 0.236593 << 0.763407;
    QTest::newRow("33 of 100") << qint64(33) << qint64(100) << 0.245631 << 0.426947;
    QTest::newRow("67 of 100") << qint64(67) << qint64(100) << 0.573053 << 0.754369;
    QTest::newRow("333 of 1000") << qint64(333) << qint64(1000) << 0.304478 << 0.362800;
    QTest::newRow("6667 of 10000") << qint64(6667) << qint64(10000) << 0.657398 << 0.675874;
    QTest::newRow("0 of 1") << qint64(0) << qint64(1) << 0.0 << 0.793451;
    QTest::newRow("1 of 1") << qint64(1) << qint64(1) << 0.206549 << 1.0;
}

// The table has six decimals, so its own rounding can be off by 5e-7; a tolerance of 1e-6 leaves
// room for that. The limits 0 and 1 are then checked without tolerance, which matters when no game
// or every game is won.
void TestHandGame::wilson()
{
    QFETCH(qint64, wins);
    QFETCH(qint64, games);
    QFETCH(double, low);
    QFETCH(double, high);
    const HandGame::Interval interval = HandGame::wilson(wins, games);
    QVERIFY2(qAbs(interval.low - low) < 1e-6, qPrintable(QString::number(interval.low, 'f', 8)));
    QVERIFY2(qAbs(interval.high - high) < 1e-6, qPrintable(QString::number(interval.high, 'f', 8)));
    QVERIFY(interval.low >= 0.0 && interval.high <= 1.0);
}

void TestHandGame::playManyAddsGames_data()
{
    QTest::addColumn<Strategy>("strategy");
    QTest::newRow("keep") << Strategy::Keep;
    QTest::newRow("switch") << Strategy::Switch;
}

// Runs batches while a hand game waits for its decision, and checks that the two share the draw
// source and the tally but not the doors.
void TestHandGame::playManyAddsGames()
{
    QFETCH(Strategy, strategy);
    // The hand game on the table: car behind B, A picked.
    ScriptedDoors doors({1});
    HandGame game(doors.source());
    game.pick(0);
    const int opened = game.opened();

    // 100 games walking through every (car, pick) pair; the host draws when
    // the pick is the car.
    int pickIsCar = 0;
    for (int g = 0; g < 100; ++g) {
        // The pairs repeat every nine games and match at g = 0, 4 and 8 of each round. Eleven full
        // rounds give 33 matches and g = 99 one more, so keeping wins 34 games and switching 66.
        const int car = g % 3;
        const int pick = (g / 3) % 3;
        // A batch game draws its car, then its pick, and last the host's choice if there is one.
        doors.add({car, pick});
        if (car == pick) {
            doors.add({g % 2});
            ++pickIsCar;
        }
    }
    game.playMany(strategy, 100);
    QVERIFY(doors.used());
    const qint64 expectedWins = strategy == Strategy::Keep ? pickIsCar : 100 - pickIsCar;
    QCOMPARE(game.tally(strategy).games, 100);
    QCOMPARE(game.tally(strategy).wins, expectedWins);
    const auto other = strategy == Strategy::Keep ? Strategy::Switch : Strategy::Keep;
    QCOMPARE(game.tally(other).games, 0);

    // The game on the table is where it was.
    QCOMPARE(game.step(), HandGame::Step::Decide);
    QCOMPARE(game.car(), 1);
    QCOMPARE(game.firstPick(), 0);
    QCOMPARE(game.opened(), opened);

    // A second batch adds 100 more.
    for (int g = 0; g < 100; ++g)
        doors.add({0, 1});
    game.playMany(strategy, 100);
    QCOMPARE(game.tally(strategy).games, 200);
    // In the second batch the car is behind 0 and the pick is 1, so the host never draws and
    // switching wins all 100. The totals become 34 of 200 for keeping and 166 of 200 for
    // switching.
    QCOMPARE(game.tally(strategy).wins, expectedWins + (strategy == Strategy::Switch ? 100 : 0));
}

void TestHandGame::playManyOnTheProgramStream()
{
    // The fixed seed makes the run repeatable, so the test cannot fail now and then by chance.
    GameStream::instance().seed(20240601);
    HandGame game;
    game.playMany(Strategy::Keep, 30000);
    game.playMany(Strategy::Switch, 30000);
    // Six standard errors (0.0027 for 30000 games) either side of the exact value.
    QVERIFY(qAbs(game.tally(Strategy::Keep).share() - 1.0 / 3.0) < 0.017);
    QVERIFY(qAbs(game.tally(Strategy::Switch).share() - 2.0 / 3.0) < 0.017);
}

void TestHandGame::drawsComeFromTheProgramStream()
{
    // The same seed gives the same cars through the game as through RandomRange.
    GameStream::instance().seed(77);
    QList<int> cars;
    {
        HandGame game;
        cars << game.car();
        // One car from the constructor and 30 from newGame() make the 31 values compared below. No
        // door is picked, since a host's draw would shift the sequence.
        for (int i = 0; i < 30; ++i) {
            game.newGame();
            cars << game.car();
        }
    }
    GameStream::instance().seed(77);
    QList<int> expected;
    for (int i = 0; i < 31; ++i)
        expected << RandomRange(0, 3);
    QCOMPARE(cars, expected);
    // All three doors must turn up, so two equal but constant sequences would not pass.
    QVERIFY(std::set<int>(cars.begin(), cars.end()).size() == 3);
}

// caseRow() must give back the index at which nineCases() lists a pair; checking it for each row
// ties the two together. Distinct pairs and the sums 3 and 6 then show that the table covers the
// game evenly.
void TestHandGame::nineCases()
{
    const QList<HandGame::Case> cases = HandGame::nineCases();
    QCOMPARE(cases.size(), 9);
    int keepWins = 0;
    int switchWins = 0;
    std::set<std::pair<int, int>> pairs;
    for (int row = 0; row < cases.size(); ++row) {
        const HandGame::Case &c = cases[row];
        pairs.insert({c.car, c.pick});
        QCOMPARE(HandGame::caseRow(c.car, c.pick), row);
        QCOMPARE(c.hostDoors.size(), c.car == c.pick ? 2 : 1);
        for (int door : c.hostDoors)
            QVERIFY(door != c.car && door != c.pick);
        QCOMPARE(c.keepWins, c.car == c.pick);
        QCOMPARE(c.switchWins, c.car != c.pick);
        keepWins += c.keepWins;
        switchWins += c.switchWins;
    }
    QCOMPARE(pairs.size(), std::size_t(9));
    QCOMPARE(keepWins, 3);
    QCOMPARE(switchWins, 6);
}

// These tests need no application object. The moc file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestHandGame)
#include "tst_handgame.moc"
