// SPDX-License-Identifier: MIT
#include "GameStream.h"
#include "Scenario.h"

#include <QTest>

#include <cmath>
#include <stdexcept>

namespace {

// Records what a run does with its progress window.
struct ProgressLog
{
    // Holds every window call except the steps, in the order made.
    QStringList calls;
    // Steps are only counted, because up to 100 of them would bury the order of the other calls.
    int steps = 0;
    int throwAtStep = 0; // 0: never
    bool closeThrows = false;
    // Lives in the log and not in the window, so it can still be read after the window is gone.
    bool alive = false;
};

// Writes to a log it does not own. The log must outlive the window, because even the destructor
// writes to it.
class FakeProgress : public ProgressWindow
{
public:
    explicit FakeProgress(ProgressLog &log) : m_log(log)
    {
        m_log.alive = true;
        m_log.calls << QStringLiteral("create");
    }
    ~FakeProgress() override
    {
        m_log.alive = false;
        m_log.calls << QStringLiteral("destroy");
    }
    void showWindow() override { m_log.calls << QStringLiteral("show"); }
    void setMin(int v) override { m_log.calls << QStringLiteral("min %1").arg(v); }
    void setMax(int v) override { m_log.calls << QStringLiteral("max %1").arg(v); }
    void setStep(int v) override { m_log.calls << QStringLiteral("step %1").arg(v); }
    void stepIt() override
    {
        // The count goes up before the comparison, so the failing step is included and the value 0
        // never matches.
        if (++m_log.steps == m_log.throwAtStep)
            throw std::runtime_error("injected");
    }
    void closeWindow() override
    {
        // The call is recorded before it throws, so a failed closing still shows in the log.
        m_log.calls << QStringLiteral("close");
        if (m_log.closeThrows)
            throw std::logic_error("close failed");
    }

private:
    ProgressLog &m_log;
};

// Every call of the factory makes a new window on the same log. The log is captured by reference
// and must live as long as the factory is in use.
ProgressFactory factoryFor(ProgressLog &log)
{
    return [&log] { return std::make_unique<FakeProgress>(log); };
}

} // namespace

class TestScenario : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startUpNamesScenarios();
    void startUpSeedsTheStream();
    void runDrivesProgress_data();
    void runDrivesProgress();
    void secondRunOverwritesOnlyItsScenario();
    void failureKeepsPartialWins();
    void failingCloseNeverEndsTheProgram_data();
    void failingCloseNeverEndsTheProgram();
    void unknownKindRunsAsSwitching_data();
    void unknownKindRunsAsSwitching();
};

// The results are globals shared by all tests. Clearing both scenarios before each one keeps
// figures left by an earlier test from making a later one pass.
void TestScenario::init()
{
    for (int k : {0, 1}) {
        Repetitions[k] = 0;
        Wins[k] = 0;
        WinProbability[k] = 0;
    }
    startUp();
}

void TestScenario::startUpNamesScenarios()
{
    // The flags are set first so that the checks below prove startUp() cleared them, and not
    // merely that they were never set.
    ScenarioDone[0] = ScenarioDone[1] = true;
    startUp();
    QCOMPARE(ScenarioName[0], QStringLiteral("ej dörrbyte"));
    QCOMPARE(ScenarioName[1], QStringLiteral("dörrbyte"));
    QVERIFY(!ScenarioDone[0]);
    QVERIFY(!ScenarioDone[1]);
}

void TestScenario::startUpSeedsTheStream()
{
    // Every program start begins with the stream as it is before any seeding;
    // two starts must not play the same games, nor those of the unseeded stream.
    const auto gamesAfterStart = [] {
        // Puts a fresh stream in place of the shared one, as at a program start. Without this the
        // second start would go on from the first and differ even if startUp() did no seeding.
        GameStream::instance() = GameStream();
        startUp();
        QList<quint32> words;
        for (int i = 0; i < 2 * GameStream::Lanes; ++i)
            words << GameStream::instance().nextWord();
        return words;
    };
    QList<quint32> unseeded;
    GameStream fresh;
    for (int i = 0; i < 2 * GameStream::Lanes; ++i)
        unseeded << fresh.nextWord();

    const QList<quint32> first = gamesAfterStart();
    const QList<quint32> second = gamesAfterStart();
    QVERIFY(first != second);
    QVERIFY(first != unseeded);
    QVERIFY(second != unseeded);
}

// The number of steps is the games divided by 100000, rounded down: 1234567 games give 12, and
// 99999 give none.
void TestScenario::runDrivesProgress_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("steps");
    QTest::newRow("one game") << 0 << 1 << 0;
    QTest::newRow("one below a step") << 1 << 99999 << 0;
    QTest::newRow("exactly a step") << 0 << 100000 << 1;
    QTest::newRow("one past a step") << 1 << 100001 << 1;
    QTest::newRow("proposed count") << 0 << 10000000 << 100;
    QTest::newRow("uneven") << 1 << 1234567 << 12;
}

void TestScenario::runDrivesProgress()
{
    QFETCH(int, kind);
    QFETCH(int, games);
    QFETCH(int, steps);
    ProgressLog log;
    // The run takes its number of games from this array, so it has to be filled in first.
    Repetitions[kind] = games;
    runScenario(quint8(kind), factoryFor(log));

    // The window must be set up completely before the first step and closed before it is
    // destroyed, also when the run is too short for any step.
    const QStringList expected{QStringLiteral("create"),      QStringLiteral("show"),
                               QStringLiteral("min 1"),       QStringLiteral("max %1").arg(games),
                               QStringLiteral("step 100000"), QStringLiteral("close"),
                               QStringLiteral("destroy")};
    QCOMPARE(log.calls, expected);
    QCOMPARE(log.steps, steps);
    QVERIFY(Wins[kind] >= 0 && Wins[kind] <= games);
    // Keeping wins a third of the games, switching two thirds, each within
    // five standard errors.
    const double share = kind == 0 ? 1.0 / 3 : 2.0 / 3;
    // The deviation of the number of wins is sqrt(p(1 - p)n). For 10000000 games that is about
    // 1491, so 7454 wins either way are allowed. For one game the tolerance is 2.4 and accepts
    // anything, hence the separate check at the end.
    const double tolerance = 5 * std::sqrt(share * (1 - share) * games);
    QVERIFY2(std::fabs(Wins[kind] - share * games) <= tolerance,
             qPrintable(QStringLiteral("%1 wins of %2").arg(Wins[kind]).arg(games)));
    QCOMPARE(WinProbability[kind], static_cast<long double>(Wins[kind]) / games);
    if (games == 1)
        QVERIFY(WinProbability[kind] == 0 || WinProbability[kind] == 1);
}

void TestScenario::secondRunOverwritesOnlyItsScenario()
{
    ProgressLog log;
    Repetitions[1] = 5000;
    runScenario(1, factoryFor(log));
    const qint32 otherWins = Wins[1];
    const long double otherProbability = WinProbability[1];

    Repetitions[0] = 3000;
    runScenario(0, factoryFor(log));
    // A short run after a longer one: had the wins been added to those of the 3000 games, they
    // would be far above 7.
    Repetitions[0] = 7;
    runScenario(0, factoryFor(log));
    QVERIFY(Wins[0] <= 7);
    QCOMPARE(WinProbability[0], static_cast<long double>(Wins[0]) / 7);
    QCOMPARE(Repetitions[1], 5000);
    QCOMPARE(Wins[1], otherWins);
    QCOMPARE(WinProbability[1], otherProbability);
}

void TestScenario::failureKeepsPartialWins()
{
    ProgressLog log;
    log.throwAtStep = 3;
    // A value put there beforehand; it must survive, because the probability is written only by a
    // run that finishes.
    WinProbability[1] = 0.5L;
    Repetitions[1] = 1000000;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runScenario(1, factoryFor(log)));
    QVERIFY(!log.alive);
    // The last two calls must be the closing and the destruction, so the failure did not leave the
    // window open.
    QCOMPARE(log.calls.mid(log.calls.size() - 2),
             (QStringList{QStringLiteral("close"), QStringLiteral("destroy")}));
    // Three blocks were played before the failure; switching wins about 2/3 of them.
    QVERIFY(Wins[1] > 150000 && Wins[1] < 250000);
    QCOMPARE(WinProbability[1], 0.5L);
}

void TestScenario::failingCloseNeverEndsTheProgram_data()
{
    QTest::addColumn<int>("throwAtStep");
    QTest::addColumn<QString>("reported"); // what the caller catches

    // The run's own failure is the one that travels on, not the closing's.
    QTest::newRow("run and close fail") << 3 << "injected";
    QTest::newRow("only close fails") << 0 << "close failed";
}

// The window's closing throws in both rows, in one of them while another exception is already
// under way. If that second exception escaped from a destructor during unwinding, C++ would end
// the program.
void TestScenario::failingCloseNeverEndsTheProgram()
{
    QFETCH(int, throwAtStep);
    QFETCH(QString, reported);

    ProgressLog log;
    log.throwAtStep = throwAtStep;
    log.closeThrows = true;
    WinProbability[0] = 0.25L;
    Repetitions[0] = 1000000;
    QString caught;
    // The step throws a runtime_error and the closing a logic_error; their common base lets one
    // handler catch both and tell them apart by text.
    try {
        runScenario(0, factoryFor(log));
    } catch (const std::exception &e) {
        caught = QString::fromUtf8(e.what());
    }
    QCOMPARE(caught, reported);
    QVERIFY(!log.alive);
    QCOMPARE(log.calls.mid(log.calls.size() - 2),
             (QStringList{QStringLiteral("close"), QStringLiteral("destroy")}));
    // The old value remains even when all games were played and only the closing failed, so the
    // probability is set after the window has closed.
    QCOMPARE(WinProbability[0], 0.25L);
}

void TestScenario::unknownKindRunsAsSwitching_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("2") << 2;
    QTest::newRow("255") << 255;
}

void TestScenario::unknownKindRunsAsSwitching()
{
#ifndef QT_NO_DEBUG
    QSKIP("debug builds stop at the assertion for an unknown scenario");
#endif
    QFETCH(int, kind);
    ProgressLog log;
    // Scenario 0 gets figures that do not agree with each other, 5 of 17 against 0.125, so any
    // recalculation would show.
    Repetitions[0] = 17;
    Wins[0] = 5;
    WinProbability[0] = 0.125L;
    Repetitions[1] = 300000;
    runScenario(quint8(kind), factoryFor(log));

    // 300000 games make three steps. Had the run used scenario 0 with its 17 games, there would be
    // none.
    QCOMPARE(log.steps, 3);
    // Switching wins about two games in three.
    QVERIFY2(Wins[1] > 190000 && Wins[1] < 210000, qPrintable(QString::number(Wins[1])));
    QCOMPARE(WinProbability[1], static_cast<long double>(Wins[1]) / 300000);
    QCOMPARE(Repetitions[0], 17);
    QCOMPARE(Wins[0], 5);
    QCOMPARE(WinProbability[0], 0.125L);
}

QTEST_APPLESS_MAIN(TestScenario)
#include "tst_scenario.moc"
