// SPDX-License-Identifier: MIT
#include "Convergence.h"
#include "GameKernel.h"
#include "GameStream.h"

#include <QTest>

#include <cmath>

// The chart's checkpoints and the series played at them, checked against the
// game kernel's own counts for the same stream.
class TestConvergence : public QObject
{
    Q_OBJECT
private slots:
    void checkpoints_data();
    void checkpoints();
    void seriesAreTheKernelCounts_data();
    void seriesAreTheKernelCounts();
    void stopsWhenTold();
    void band_data();
    void band();
};

// The rows sit on both sides of the 200-point limit. Up to 200 games there is a checkpoint for
// each game; 201 is the first count that has to leave one out.
void TestConvergence::checkpoints_data()
{
    QTest::addColumn<quint64>("games");
    QTest::addColumn<int>("expectedCount");
    QTest::newRow("one game") << quint64{1} << 1;
    QTest::newRow("two games") << quint64{2} << 2;
    QTest::newRow("fewer games than points") << quint64{150} << 150;
    QTest::newRow("as many as points") << quint64{200} << 200;
    QTest::newRow("one more") << quint64{201} << 200;
    QTest::newRow("proposal") << quint64{10000000} << 200;
    QTest::newRow("largest count") << quint64{1000000000} << 200;
}

void TestConvergence::checkpoints()
{
    QFETCH(quint64, games);
    QFETCH(int, expectedCount);
    const std::vector<quint64> at = convergenceCheckpoints(games);
    // A wrong size ends the test here, so front() and back() are reached only when there is at
    // least one point.
    QCOMPARE(int(at.size()), expectedCount);
    QCOMPARE(at.front(), quint64{1});
    QCOMPARE(at.back(), games);
    for (std::size_t i = 1; i < at.size(); ++i)
        QVERIFY2(at[i] > at[i - 1], qPrintable(QString::number(i)));
    // Where whole numbers do not crowd, the points sit evenly on the log scale.
    if (games >= 1000000) {
        // The lower half is left out because strictly rising whole numbers cannot follow the curve
        // there: for ten million games the ideal at index 1 is about 1.08, yet the point must be
        // at least 2.
        for (std::size_t i = at.size() / 2; i < at.size(); ++i) {
            // Index 0 maps to 1 and index 199, the last of 200 points, to games. With ten million
            // games, index 100 gives about 3293. The tolerance of one game leaves room for
            // rounding either way.
            const double ideal = std::exp(std::log(double(games)) * double(i) / 199.0);
            QVERIFY2(std::abs(double(at[i]) - ideal) <= 1.0, qPrintable(QString::number(i)));
        }
    }
}

void TestConvergence::seriesAreTheKernelCounts_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<quint64>("games");
    QTest::newRow("one game") << quint64{7} << quint64{1};
    QTest::newRow("part of one step") << quint64{7} << quint64{31};
    QTest::newRow("one step and a game") << quint64{20261216} << quint64{33};
    QTest::newRow("every count up to 200") << quint64{1} << quint64{200};
    QTest::newRow("odd count") << quint64{0x9E3779B97F4A7C15ULL} << quint64{123457};
    QTest::newRow("several blocks") << quint64{42} << quint64{9000011};
}

void TestConvergence::seriesAreTheKernelCounts()
{
    QFETCH(quint64, seed);
    QFETCH(quint64, games);
    const std::vector<quint64> at = convergenceCheckpoints(games);
    GameStream stream(seed);
    std::vector<ConvergencePoint> points;
    QVERIFY(playConvergence(stream, at, points, [](quint64) { return true; }));
    QCOMPARE(points.size(), at.size());

    // Keeping plays the first run from the seed, switching the run after it.
    GameStream afterKeep(seed);
    // Only the advance of the stream matters here, so the count is dropped.
    countMatches(afterKeep, games);
    for (std::size_t i = 0; i < at.size(); ++i) {
        QCOMPARE(points[i].games, at[i]);
        // Each checkpoint is recounted from the seed, so an error in one running total cannot hide
        // in the next.
        GameStream keepRun(seed);
        QCOMPARE(points[i].keepWins, countMatches(keepRun, at[i]));
        // Counting moves the stream on, so a copy keeps afterKeep at the start of the switching
        // run for the next checkpoint.
        GameStream switchRun = afterKeep;
        // Switching wins exactly the games in which the first pick missed the car.
        QCOMPARE(points[i].switchWins, at[i] - countMatches(switchRun, at[i]));
    }
    // The stream goes on where two plain runs would leave it: no game was
    // skipped and none played twice.
    GameStream plain(seed);
    countMatches(plain, games);
    countMatches(plain, games);
    QCOMPARE(countMatches(stream, 1000), countMatches(plain, 1000));
}

void TestConvergence::stopsWhenTold()
{
    const quint64 games = 50000000;
    GameStream stream(3);
    std::vector<ConvergencePoint> points;
    std::vector<quint64> seen;
    QVERIFY(!playConvergence(stream, convergenceCheckpoints(games), points, [&](quint64 played) {
        seen.push_back(played);
        // Returning false asks for a stop, at the first report of 25 million games or more,
        // halfway through the keeping run.
        return played < games / 2;
    }));
    QVERIFY(seen.size() >= 2);
    // The last report is the one that refused, so nothing was reported after it, and it came
    // before the first run ended.
    QVERIFY(seen.back() >= games / 2 && seen.back() < games);

    // Run to the end, the count of games played climbs to both runs' total.
    seen.clear();
    QVERIFY(playConvergence(stream, convergenceCheckpoints(1000), points, [&](quint64 played) {
        seen.push_back(played);
        return true;
    }));
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    // 1000 games kept plus 1000 switched.
    QCOMPARE(seen.back(), quint64{2000});
}

// The expected half-width is about 1.959964 * sqrt(p * (1 - p) / n), cut to the range 0 to 1. For
// one game at 1/3 it is about 0.924, which passes both ends.
void TestConvergence::band_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<quint64>("n");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("one game, clipped") << 1.0 / 3 << quint64{1} << 0.0 << 1.0;
    QTest::newRow("ten thousand") << 1.0 / 3 << quint64{10000} << 1.0 / 3 - 0.00923952859
                                  << 1.0 / 3 + 0.00923952859;
    QTest::newRow("switching, a million")
        << 2.0 / 3 << quint64{1000000} << 2.0 / 3 - 0.000923952859 << 2.0 / 3 + 0.000923952859;
    // With p at 1 the spread is zero, so both edges fall on p itself.
    QTest::newRow("certain") << 1.0 << quint64{5} << 1.0 << 1.0;
}

void TestConvergence::band()
{
    QFETCH(double, p);
    QFETCH(quint64, n);
    QFETCH(double, low);
    QFETCH(double, high);
    // The tolerance is tight enough to tell 1.959964 from a rounded 1.96, which would shift the
    // ten thousand row by about 1.7e-7.
    QVERIFY2(std::abs(bandLow(p, n) - low) < 1e-8, qPrintable(QString::number(bandLow(p, n))));
    QVERIFY2(std::abs(bandHigh(p, n) - high) < 1e-8, qPrintable(QString::number(bandHigh(p, n))));
}

QTEST_GUILESS_MAIN(TestConvergence)
#include "tst_convergence.moc"
