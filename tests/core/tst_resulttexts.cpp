#include "ResultTexts.h"
#include "Scenario.h"

#include <QTest>

// Runs under Swedish regional settings (LC_ALL=sv_SE.UTF-8), so the decimal
// separator is a comma.
class TestResultTexts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void workedExample();
    void summaryFigures_data();
    void summaryFigures();
    void verdict_data();
    void verdict();
    void unknownKindReadsAsSwitching();

private:
    static void setScenario(int kind, qint32 repetitions, qint32 wins)
    {
        Repetitions[kind] = repetitions;
        Wins[kind] = wins;
        WinProbability[kind] =
            static_cast<long double>(wins) / static_cast<long double>(repetitions);
    }
};

void TestResultTexts::init()
{
    StartUp();
}

void TestResultTexts::unknownKindReadsAsSwitching()
{
#ifndef QT_NO_DEBUG
    QSKIP("debug builds stop at the assertion for an unknown scenario");
#endif
    setScenario(0, 10, 3);
    setScenario(1, 8, 6);
    const QString switching =
        QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=8\r\nAntal vinster=6\r\nP(vinst)=0,75");
    QCOMPARE(ScenarioSummary(1), switching);
    QCOMPARE(ScenarioSummary(2), switching);
    QCOMPARE(ScenarioSummary(255), switching);
}

void TestResultTexts::workedExample()
{
    setScenario(0, 10, 3);
    setScenario(1, 10, 7);
    QCOMPARE(
        ScenarioSummary(0),
        QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=10\r\nAntal vinster=3\r\nP(vinst)=0,3"));
    const QStringList lines = ResultsAndConclusion().split(QStringLiteral("\r\n"));
    const QStringList expected{
        QStringLiteral("EJ DÖRRBYTE"),
        QStringLiteral("Antal repetitioner=10"),
        QStringLiteral("Antal vinster=3"),
        QStringLiteral("P(vinst)=0,3"),
        QString(),
        QStringLiteral("DÖRRBYTE"),
        QStringLiteral("Antal repetitioner=10"),
        QStringLiteral("Antal vinster=7"),
        QStringLiteral("P(vinst)=0,7"),
        QString(),
        QStringLiteral("Slutsats: P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)")};
    QCOMPARE(lines, expected);
}

void TestResultTexts::summaryFigures_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("wins");
    QTest::addColumn<QString>("probability");
    QTest::newRow("won every game") << 25 << 25 << "1";
    QTest::newRow("won none") << 25 << 0 << "0";
    QTest::newRow("1 of 10000") << 10000 << 1 << "0,0001";
    QTest::newRow("1 of 100000") << 100000 << 1 << "1E-5";
    QTest::newRow("1 of 1000000000") << 1000000000 << 1 << "1E-9";
    QTest::newRow("a third") << 3 << 1 << "0,333333333333333";
}

void TestResultTexts::summaryFigures()
{
    QFETCH(int, repetitions);
    QFETCH(int, wins);
    QFETCH(QString, probability);
    setScenario(1, repetitions, wins);
    QCOMPARE(ScenarioSummary(1),
             QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=%1\r\nAntal vinster=%2\r\nP(vinst)=%3")
                 .arg(repetitions)
                 .arg(wins)
                 .arg(probability));
}

void TestResultTexts::verdict_data()
{
    QTest::addColumn<int>("reps0");
    QTest::addColumn<int>("wins0");
    QTest::addColumn<int>("reps1");
    QTest::addColumn<int>("wins1");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("equal, different counts")
        << 2 << 1 << 10 << 5 << "P(vinst, EJ DÖRRBYTE)=P(vinst, DÖRRBYTE)";
    QTest::newRow("switching better")
        << 9 << 3 << 9 << 6 << "P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)";
    QTest::newRow("keeping better")
        << 9 << 6 << 9 << 3 << "P(vinst, EJ DÖRRBYTE)>P(vinst, DÖRRBYTE)";
    // Differs only past double precision: the comparison uses the stored extended values.
    QTest::newRow("extended precision") << 1000000000 << 333333334 << 999999999 << 333333334
                                        << "P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)";
}

void TestResultTexts::verdict()
{
    QFETCH(int, reps0);
    QFETCH(int, wins0);
    QFETCH(int, reps1);
    QFETCH(int, wins1);
    QFETCH(QString, verdict);
    setScenario(0, reps0, wins0);
    setScenario(1, reps1, wins1);
    QVERIFY(ResultsAndConclusion().endsWith(QStringLiteral("\r\n\r\nSlutsats: ") + verdict));
}

QTEST_APPLESS_MAIN(TestResultTexts)
#include "tst_resulttexts.moc"
