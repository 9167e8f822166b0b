// SPDX-License-Identifier: MIT
#include "ResultTexts.h"
#include "Scenario.h"
#include "TestLocale.h"

#include <QTest>

// Runs with an application object under Swedish, American English and C
// settings (one CTest registration each). Probabilities are given as written
// under Swedish settings, with a comma for the decimal separator.
class TestResultTexts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots and skips them all if it fails.
    void initTestCase();
    // Runs before every test function and every data row.
    void init();
    void workedExample();
    void summaryFigures_data();
    void summaryFigures();
    void verdict_data();
    void verdict();
    void unknownKindReadsAsSwitching();

private:
    // Fills the global result arrays directly, so the texts can be tested without playing games.
    // The casts come before the division because an integer quotient would be 0 for any share
    // below 1. The number of repetitions must not be 0.
    static void setScenario(int kind, qint32 repetitions, qint32 wins)
    {
        Repetitions[kind] = repetitions;
        Wins[kind] = wins;
        WinProbability[kind] =
            static_cast<long double>(wins) / static_cast<long double>(repetitions);
    }
};

// An empty text means that the C library's locale is as the tests need it; otherwise the text
// itself becomes the failure message.
void TestResultTexts::initTestCase()
{
    const QString mismatch = TestLocale::cLibraryMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestResultTexts::init()
{
    startUp();
}

void TestResultTexts::unknownKindReadsAsSwitching()
{
#ifndef QT_NO_DEBUG
    QSKIP("debug builds stop at the assertion for an unknown scenario");
#endif
    // The two scenarios get different figures, 3 of 10 and 6 of 8, so a fallback to the wrong one
    // would show in every line of the text.
    setScenario(0, 10, 3);
    setScenario(1, 8, 6);
    const QString switching =
        QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=8\r\nAntal vinster=6\r\nP(vinst)=") +
        TestLocale::localized(QStringLiteral("0,75"));
    QCOMPARE(scenarioSummary(1), switching);
    QCOMPARE(scenarioSummary(2), switching);
    QCOMPARE(scenarioSummary(255), switching);
}

// Checks the whole text at once: four lines for each scenario, a blank line after each block, then
// the conclusion. That is 11 lines, joined by a carriage return and line feed with none at the
// end.
void TestResultTexts::workedExample()
{
    setScenario(0, 10, 3);
    setScenario(1, 10, 7);
    QCOMPARE(
        scenarioSummary(0),
        QStringLiteral("EJ DÖRRBYTE\r\nAntal repetitioner=10\r\nAntal vinster=3\r\nP(vinst)=") +
            TestLocale::localized(QStringLiteral("0,3")));
    const QStringList lines = resultsAndConclusion().split(QStringLiteral("\r\n"));
    const QStringList expected{
        QStringLiteral("EJ DÖRRBYTE"),
        QStringLiteral("Antal repetitioner=10"),
        QStringLiteral("Antal vinster=3"),
        QStringLiteral("P(vinst)=") + TestLocale::localized(QStringLiteral("0,3")),
        QString(),
        QStringLiteral("DÖRRBYTE"),
        QStringLiteral("Antal repetitioner=10"),
        QStringLiteral("Antal vinster=7"),
        QStringLiteral("P(vinst)=") + TestLocale::localized(QStringLiteral("0,7")),
        QString(),
        QStringLiteral("Slutsats: P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)")};
    QCOMPARE(lines, expected);
}

// The rows lie on both sides of the point where the number format changes: 0,0001 is still written
// out, while one tenth of it becomes 1E-5. Endless fractions stop at 15 significant digits.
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
    QTest::newRow("1 of 7") << 7 << 1 << "0,142857142857143";
    QTest::newRow("5 of 100000") << 100000 << 5 << "5E-5";
    QTest::newRow("3 of 200000") << 200000 << 3 << "1,5E-5";
}

void TestResultTexts::summaryFigures()
{
    QFETCH(int, repetitions);
    QFETCH(int, wins);
    QFETCH(QString, probability);
    setScenario(1, repetitions, wins);
    // A plain %1 is filled in without the locale's digit grouping, so 1000000000 stays unbroken.
    // The inserted texts contain no per cent sign, so each arg() call finds only the markers that
    // are left.
    QCOMPARE(scenarioSummary(1),
             QStringLiteral("DÖRRBYTE\r\nAntal repetitioner=%1\r\nAntal vinster=%2\r\nP(vinst)=%3")
                 .arg(repetitions)
                 .arg(wins)
                 .arg(TestLocale::localized(probability)));
}

void TestResultTexts::verdict_data()
{
    QTest::addColumn<int>("reps0");
    QTest::addColumn<int>("wins0");
    QTest::addColumn<int>("reps1");
    QTest::addColumn<int>("wins1");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("equalAsDouble");
    // 1/2 and 5/10 are the same value, so the counts alone must not decide the verdict.
    QTest::newRow("equal, different counts")
        << 2 << 1 << 10 << 5 << "P(vinst, EJ DÖRRBYTE)=P(vinst, DÖRRBYTE)" << true;
    QTest::newRow("switching better")
        << 9 << 3 << 9 << 6 << "P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)" << false;
    QTest::newRow("keeping better")
        << 9 << 6 << 9 << 3 << "P(vinst, EJ DÖRRBYTE)>P(vinst, DÖRRBYTE)" << false;
    // 333333333/1000000000 and 333333332/999999997 differ by about 1e-18: one
    // value as a double, ordered only in the stored extended precision.
    QTest::newRow("extended precision, keeping ahead")
        << 1000000000 << 333333333 << 999999997 << 333333332
        << "P(vinst, EJ DÖRRBYTE)>P(vinst, DÖRRBYTE)" << true;
    // The same two fractions swapped, so a verdict that favoured one side on near ties would fail
    // one of the rows.
    QTest::newRow("extended precision, switching ahead")
        << 999999997 << 333333332 << 1000000000 << 333333333
        << "P(vinst, DÖRRBYTE)>P(vinst, EJ DÖRRBYTE)" << true;
}

void TestResultTexts::verdict()
{
    QFETCH(int, reps0);
    QFETCH(int, wins0);
    QFETCH(int, reps1);
    QFETCH(int, wins1);
    QFETCH(QString, verdict);
    QFETCH(bool, equalAsDouble);
    setScenario(0, reps0, wins0);
    setScenario(1, reps1, wins1);
    // Checks the row's own premise first. If the two values already differed as doubles, the
    // extended precision rows would prove nothing.
    QCOMPARE(double(WinProbability[0]) == double(WinProbability[1]), equalAsDouble);
    QVERIFY(resultsAndConclusion().endsWith(QStringLiteral("\r\n\r\nSlutsats: ") + verdict));
}

// This macro creates the application object, which the tests need because it brings in the user's
// locale.
QTEST_MAIN(TestResultTexts)
#include "tst_resulttexts.moc"
