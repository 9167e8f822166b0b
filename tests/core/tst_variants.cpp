// SPDX-License-Identifier: MIT
#include "GameKernel.h"
#include "GameStream.h"
#include "Variants.h"

#include <QTest>

#include <cmath>

// The variants of the game: exact values, the program's runs against them,
// and the fast path against the game played literally.
class TestVariants : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data runs first to fill the table, then the
    // plain one runs once for each row. Renaming one half of a pair breaks the link.
    void exactValues_data();
    void exactValues();
    void validity_data();
    void validity();
    void runsMatchExactValues_data();
    void runsMatchExactValues();
    void literalMatchesExactValues_data();
    void literalMatchesExactValues();
    void fastPathIsLiteralBitForBit_data();
    void fastPathIsLiteralBitForBit();
    void mainGameIsTheKernel();
    void literalAgreesWithTheKernel();
    void stopsWhenTold();
};

namespace {

constexpr auto Knowing = VariantHost::Knowing;
constexpr auto Random = VariantHost::Random;

// Within five standard errors of p for `count` trials.
bool nearShare(quint64 hits, quint64 count, double p, QString &why)
{
    // With a count of 0 and p strictly between 0 and 1 the share is NaN, every comparison with it
    // is false and the check fails.
    const double share = double(hits) / double(count);
    // Standard error of a binomial share. For p = 1/3 and 10,000,000 games it is about 0.00015, so
    // five of them allow a deviation of about 0.00075.
    const double se = std::sqrt(p * (1 - p) / double(count));
    why = QStringLiteral("share %1, exact %2, %3 standard errors")
              .arg(share, 0, 'g', 8)
              .arg(p, 0, 'g', 8)
              .arg(se > 0 ? (share - p) / se : 0.0);
    // The error is zero only when p is 0 or 1. Then there is no tolerance: an exact share of 0
    // demands no hit at all, as with the discards of a knowing host.
    return se > 0 ? std::abs(share - p) <= 5 * se : hits == quint64(std::llround(p * count));
}

// Wins are measured against counted(), discards against all games played. QVERIFY2 returns only
// from this helper, so a caller goes on after a failure here; both callers make it their last
// step.
void verifyAgainstExact(const VariantTally &t, const Variant &v)
{
    QString why;
    QVERIFY2(nearShare(t.keepWins, t.counted(), exactKeep(v), why), qPrintable("keep: " + why));
    QVERIFY2(nearShare(t.switchWins, t.counted(), exactSwitch(v), why),
             qPrintable("switch: " + why));
    QVERIFY2(nearShare(t.discarded, t.games, exactDiscarded(v), why),
             qPrintable("discarded: " + why));
}

// Values are streamed into a row in column order, so a test that adds columns of its own does so
// after this call and puts doors, opened and host first.
void addVariantColumns()
{
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("opened");
    QTest::addColumn<VariantHost>("host");
}

// Settings a class asks about: the main game, more doors, a host who opens
// fewer, a host who opens at random, and the extremes of both.
void addVariantTable()
{
    addVariantColumns();
    const struct
    {
        // k stays at n - 2 or below in each row, so that besides the player's door at least one
        // closed door is left to switch to.
        int n, k;
        VariantHost host;
    } rows[] = {{3, 1, Knowing},   {3, 1, Random},     {4, 1, Knowing},  {4, 2, Knowing},
                {4, 1, Random},    {4, 2, Random},     {10, 3, Knowing}, {10, 8, Random},
                {100, 1, Knowing}, {100, 98, Knowing}, {100, 1, Random}, {100, 50, Random},
                {100, 98, Random}};
    for (const auto &r : rows) {
        // The name is built from all three fields, which keeps the rows apart in the test log.
        QTest::addRow("%d doors, %d opened, %s", r.n, r.k,
                      r.host == Knowing ? "knowing host" : "random host")
            << r.n << r.k << r.host;
    }
}

} // namespace

void TestVariants::exactValues_data()
{
    addVariantColumns();
    QTest::addColumn<double>("keep");
    QTest::addColumn<double>("change");
    QTest::addColumn<double>("discarded");
    QTest::newRow("main game") << 3 << 1 << Knowing << 1.0 / 3 << 2.0 / 3 << 0.0;
    // The host hits the prize in 1/3 of the games, and those are discarded. Keeping wins another
    // 1/3 and switching the last 1/3, so each has 1/3 out of the remaining 2/3, which is 0.5.
    QTest::newRow("random host, three doors") << 3 << 1 << Random << 0.5 << 0.5 << 1.0 / 3;
    // The first pick is wrong with chance 3/4, and the prize is then behind one of the 4 - 1 - 1 =
    // 2 other closed doors: 3/4 / 2 = 0.375.
    QTest::newRow("four doors, one opened") << 4 << 1 << Knowing << 0.25 << 0.375 << 0.0;
    QTest::newRow("hundred doors, all but one") << 100 << 98 << Knowing << 0.01 << 0.99 << 0.0;
    // Here 98 other doors stay closed, so switching wins 99/100 / 98 = 99/9800, barely more than
    // keeping.
    QTest::newRow("hundred doors, one opened") << 100 << 1 << Knowing << 0.01 << 99.0 / 9800 << 0.0;
    // Three of ten doors opened blindly show the prize with chance 0.3. In the games that count,
    // the 7 closed doors are equally likely.
    QTest::newRow("random host, ten doors") << 10 << 3 << Random << 1.0 / 7 << 1.0 / 7 << 0.3;
}

void TestVariants::exactValues()
{
    QFETCH(int, doors);
    QFETCH(int, opened);
    QFETCH(VariantHost, host);
    QFETCH(double, keep);
    QFETCH(double, change);
    QFETCH(double, discarded);
    const Variant v{doors, opened, host};
    // QCOMPARE on doubles allows a tiny relative difference, so 1.0 / 3 need not match to the last
    // bit. An expected 0.0 has no such slack and must be met exactly.
    QCOMPARE(exactKeep(v), keep);
    QCOMPARE(exactSwitch(v), change);
    QCOMPARE(exactDiscarded(v), discarded);
}

// The rows sit at the edges: no door opened, one door too many opened, the largest accepted game
// of 100 doors with 98 opened, and one door beyond that.
void TestVariants::validity_data()
{
    addVariantColumns();
    QTest::addColumn<bool>("valid");
    QTest::newRow("main game") << 3 << 1 << Knowing << true;
    QTest::newRow("two doors") << 2 << 0 << Knowing << false;
    QTest::newRow("three doors, none opened") << 3 << 0 << Random << false;
    // Opening two of three doors would leave nothing to switch to.
    QTest::newRow("three doors, two opened") << 3 << 2 << Knowing << false;
    QTest::newRow("hundred doors, 98 opened") << 100 << 98 << Random << true;
    QTest::newRow("hundred and one doors") << 101 << 1 << Knowing << false;
}

void TestVariants::validity()
{
    QFETCH(int, doors);
    QFETCH(int, opened);
    QFETCH(VariantHost, host);
    QFETCH(bool, valid);
    QCOMPARE(isValid(Variant{doors, opened, host}), valid);
}

void TestVariants::runsMatchExactValues_data()
{
    addVariantTable();
}

void TestVariants::runsMatchExactValues()
{
    QFETCH(int, doors);
    QFETCH(int, opened);
    QFETCH(VariantHost, host);
    const Variant v{doors, opened, host};
    // Each row gets its own fixed seed, 3010 plus the host's value for three doors and one opened.
    // The outcome is therefore the same in every run and the tolerance cannot fail by chance now
    // and then.
    GameStream stream(quint64(doors) * 1000 + quint64(opened) * 10 + quint64(host));
    VariantTally tally;
    // The callback's true means go on. playVariant returns true only if it was not stopped, see
    // stopsWhenTold.
    QVERIFY(playVariant(stream, v, 10000000, tally, [](quint64) { return true; }));
    QCOMPARE(tally.games, quint64{10000000});
    verifyAgainstExact(tally, v);
}

void TestVariants::literalMatchesExactValues_data()
{
    addVariantTable();
}

void TestVariants::literalMatchesExactValues()
{
    QFETCH(int, doors);
    QFETCH(int, opened);
    QFETCH(VariantHost, host);
    const Variant v{doors, opened, host};
    // The host is not part of this seed: both hosts with three doors and one opened start from 21
    // + 1 + 99 = 121.
    GameStream stream(quint64(doors) * 7 + quint64(opened) + 99);
    StreamWords words(stream);
    // The literal loop walks every door of every game; fewer games where
    // there are many doors keep the test quick.
    const quint64 games = doors > 10 ? 1000000 : 10000000;
    const VariantTally tally = playVariantLiteral(words, v, games);
    QCOMPARE(tally.games, games);
    verifyAgainstExact(tally, v);
}

void TestVariants::fastPathIsLiteralBitForBit_data()
{
    addVariantColumns();
    QTest::addColumn<quint64>("seed");
    for (int n : {3, 4, 5, 17, 100}) {
        for (VariantHost host : {Knowing, Random}) {
            // Opening n - 2 doors leaves just the player's door and one other closed.
            QTest::addRow("%d doors, %s", n, host == Knowing ? "knowing host" : "random host")
                << n << n - 2 << host << quint64(n * 31 + int(host));
        }
    }
}

void TestVariants::fastPathIsLiteralBitForBit()
{
    QFETCH(int, doors);
    QFETCH(int, opened);
    QFETCH(VariantHost, host);
    QFETCH(quint64, seed);
    const Variant v{doors, opened, host};
    // Two streams with the same seed, one for each loop, so that both read the same words without
    // taking any from each other.
    GameStream literalStream(seed), fastStream(seed);
    StreamWords literalWords(literalStream), fastWords(fastStream);
    // Several calls, as a run plays in blocks; odd sizes so games straddle steps.
    for (quint64 games : {1, 31, 1000, 77777}) {
        // Each call returns a fresh tally, so the loops are compared block by block while their
        // readers carry on from where the previous block ended.
        const VariantTally literal = playVariantLiteral(literalWords, v, games);
        const VariantTally fast = playVariantFast(fastWords, v, games);
        QCOMPARE(fast.games, literal.games);
        QCOMPARE(fast.keepWins, literal.keepWins);
        QCOMPARE(fast.switchWins, literal.switchWins);
        QCOMPARE(fast.discarded, literal.discarded);
        // Both stopped at the same word of the stream.
        QCOMPARE(fastWords.next(), literalWords.next());
    }
}

void TestVariants::mainGameIsTheKernel()
{
    const Variant v{3, 1, Knowing};
    // An odd count cannot be a whole number of blocks of any even size, so an uneven tail is
    // played as well.
    const quint64 games = 3000017;
    GameStream stream(11), kernelStream(11);
    VariantTally tally;
    QVERIFY(playVariant(stream, v, games, tally, [](quint64) { return true; }));
    // A match is a game where keeping wins. A knowing host discards nothing, so switching wins all
    // the others.
    const quint64 matches = countMatches(kernelStream, games);
    QCOMPARE(tally.keepWins, matches);
    QCOMPARE(tally.switchWins, games - matches);
    QCOMPARE(tally.discarded, quint64{0});
    // Counting 100 further games on both streams compares the positions in which the two runs left
    // them.
    QCOMPARE(countMatches(stream, 100), countMatches(kernelStream, 100));
}

void TestVariants::literalAgreesWithTheKernel()
{
    // The literal loop reads the host's word where he has a choice, the kernel
    // does not, so the two agree in distribution, not game by game.
    const Variant v{3, 1, Knowing};
    const quint64 games = 10000000;
    GameStream kernelStream(5), literalStream(6);
    const double kernelKeep = double(countMatches(kernelStream, games)) / games;
    StreamWords words(literalStream);
    const VariantTally literal = playVariantLiteral(words, v, games);
    const double literalKeep = double(literal.keepWins) / games;
    const double literalSwitch = double(literal.switchWins) / games;
    // Two independent shares are compared, so their variances add, hence the factor 2. With
    // 10,000,000 games this gives about 0.00021, and five of them about 0.001.
    const double seDifference = std::sqrt(2 * (1.0 / 3) * (2.0 / 3) / games);
    QVERIFY2(std::abs(kernelKeep - literalKeep) <= 5 * seDifference,
             qPrintable(QStringLiteral("%1 vs %2").arg(kernelKeep).arg(literalKeep)));
    QVERIFY2(std::abs((1 - kernelKeep) - literalSwitch) <= 5 * seDifference,
             qPrintable(QStringLiteral("%1 vs %2").arg(1 - kernelKeep).arg(literalSwitch)));
}

void TestVariants::stopsWhenTold()
{
    for (const Variant &v : {Variant{3, 1, Knowing}, Variant{10, 3, Random}}) {
        GameStream stream(1);
        VariantTally tally;
        quint64 last = 0;
        // The callback is told how many games have been played; its first false ends the run and
        // makes playVariant return false.
        QVERIFY(!playVariant(stream, v, 100000000, tally, [&](quint64 played) {
            last = played;
            return played < 3000000;
        }));
        // The callback need not be called at exactly 3,000,000 games, so only a range can be
        // required: past the limit, yet short of the full run.
        QVERIFY(last >= 3000000 && last < 100000000);
        // An interrupted run still leaves a usable tally, holding just the games last reported.
        QCOMPARE(tally.games, last);
    }
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVariants)
#include "tst_variants.moc"
