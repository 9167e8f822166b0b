// SPDX-License-Identifier: MIT
#include "GameKernel.h"
#include "GameStream.h"
#include "RunTime.h"

#include <QTest>

#include <cmath>
#include <stdexcept>
#include <system_error>

// The fast kernel against the literal game loop over the same stream, on every
// instruction-set target this CPU can run.
class TestGameKernel : public QObject
{
    Q_OBJECT
private slots:
    void kernelMatchesReference_data();
    void kernelMatchesReference();
    void runsContinueTheStream();
    void riggedDoors_data();
    void riggedDoors();
    void wordsFollowTheStreamOrder();
    void strategiesConvergeToThirds();
    void seedsWithoutEntropySource_data();
    void seedsWithoutEntropySource();
};

namespace {

// The reference loop with RandomRange over the program's stream, as a run
// would do it; returns the wins and leaves the stream at the run's end.
qint32 referenceRun(quint8 kind, qint32 games)
{
    const qint32 wins = playReference(kind, games, [] { return RandomRange(1, 4); });
    GameStream::instance().alignToStep();
    return wins;
}

qint32 kernelWins(quint8 kind, qint32 games, GameStream &stream, KernelTarget target)
{
    const auto matches = static_cast<qint32>(countMatches(stream, quint64(games), target));
    return kind == 0 ? matches : games - matches;
}

} // namespace

void TestGameKernel::kernelMatchesReference_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("games");
    const quint64 seeds[] = {0, 1, 0x9E3779B97F4A7C15ULL, 20261216};
    const int counts[] = {1, 2, 31, 33, 99999, 100000, 100001, 12345678};
    for (KernelTarget target : availableKernelTargets()) {
        for (int kind : {0, 1}) {
            for (quint64 seed : seeds) {
                for (int games : counts) {
                    QTest::addRow("%s/%d/%llx/%d", kernelTargetName(target), kind,
                                  static_cast<unsigned long long>(seed), games)
                        << int(target) << kind << seed << games;
                }
            }
        }
    }
}

void TestGameKernel::kernelMatchesReference()
{
    QFETCH(int, target);
    QFETCH(int, kind);
    QFETCH(quint64, seed);
    QFETCH(int, games);

    GameStream fast(seed);
    GameStream::instance() = GameStream(seed);
    const qint32 expected = referenceRun(quint8(kind), games);
    QCOMPARE(kernelWins(quint8(kind), games, fast, KernelTarget(target)), expected);
    // Both leave the stream at the same place.
    QCOMPARE(fast.nextWord(), GameStream::instance().nextWord());
}

void TestGameKernel::runsContinueTheStream()
{
    // Consecutive runs of odd lengths, alternating scenarios, stay in step.
    for (KernelTarget target : availableKernelTargets()) {
        GameStream fast(77);
        GameStream::instance() = GameStream(77);
        for (int games : {5, 100000, 3, 64, 250001}) {
            const quint8 kind = games % 2;
            QCOMPARE(kernelWins(kind, games, fast, target), referenceRun(kind, games));
        }
    }
}

void TestGameKernel::riggedDoors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pickIsCar");
    QTest::addColumn<int>("wins");
    QTest::newRow("keep, pick always the car") << 0 << true << 300;
    QTest::newRow("switch, pick always the car") << 1 << true << 0;
    QTest::newRow("keep, pick never the car") << 0 << false << 0;
    QTest::newRow("switch, pick never the car") << 1 << false << 300;
}

void TestGameKernel::riggedDoors()
{
    QFETCH(int, kind);
    QFETCH(bool, pickIsCar);
    QFETCH(int, wins);
    // Every (car, pick) pair in turn, with the pick equal to the car or not.
    int draw = 0;
    const auto door = [&] {
        const int game = draw / 2;
        const int car = game % 3 + 1;
        const int pick = pickIsCar ? car : (car + game / 3 % 2) % 3 + 1;
        return draw++ % 2 == 0 ? car : pick;
    };
    QCOMPARE(playReference(quint8(kind), 300, door), wins);
}

void TestGameKernel::wordsFollowTheStreamOrder()
{
    // A game's car is the high half of its lane's output, its pick the low half.
    GameStream a(5);
    GameStream b(5);
    std::uint64_t out[GameStream::Lanes];
    GameStream::step(b.state(), out);
    for (int lane = 0; lane < GameStream::Lanes; ++lane) {
        QCOMPARE(a.nextWord(), std::uint32_t(out[lane] >> 32));
        QCOMPARE(a.nextWord(), std::uint32_t(out[lane]));
    }
    // Distinct seeds give distinct lanes and distinct streams.
    QVERIFY(out[0] != out[1]);
    QVERIFY(GameStream(5).nextWord() != GameStream(6).nextWord());
}

void TestGameKernel::strategiesConvergeToThirds()
{
    // 10^8 games: keeping wins 1/3, switching 2/3, each within five standard errors.
    constexpr double games = 1e8;
    const double standardError = std::sqrt((1.0 / 3) * (2.0 / 3) / games);
    for (quint64 seed : {11ULL, 1234567ULL, 0xDEADBEEFULL}) {
        GameStream stream(seed);
        const double keep = double(countMatches(stream, quint64(games))) / games;
        const double change = double(games - double(countMatches(stream, quint64(games)))) / games;
        QVERIFY2(std::fabs(keep - 1.0 / 3) < 5 * standardError, qPrintable(QString::number(keep)));
        QVERIFY2(std::fabs(change - 2.0 / 3) < 5 * standardError,
                 qPrintable(QString::number(change)));
    }
}

void TestGameKernel::seedsWithoutEntropySource_data()
{
    QTest::addColumn<int>("failure");
    // What std::random_device throws where the system has no entropy source.
    QTest::newRow("system error") << 0;
    QTest::newRow("runtime error") << 1;
}

void TestGameKernel::seedsWithoutEntropySource()
{
    QFETCH(int, failure);
    const auto unavailable = [failure]() -> std::uint64_t {
        if (failure == 0)
            throw std::system_error(std::make_error_code(std::errc::no_such_device),
                                    "random_device");
        throw std::runtime_error("random_device: no entropy source");
    };
    std::uint64_t seed = 0;
    bool threw = false;
    try {
        seed = GameStream::entropySeed(unavailable);
    } catch (...) {
        threw = true;
    }
    QVERIFY(!threw);

    // The stream seeded from it plays as usual.
    GameStream stream(seed);
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t word = stream.nextWord();
        const int door = 1 + static_cast<int>((std::uint64_t{word} * 3) >> 32);
        QVERIFY(door >= 1 && door <= 3);
    }
}

QTEST_APPLESS_MAIN(TestGameKernel)
#include "tst_gamekernel.moc"
