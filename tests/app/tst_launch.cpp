// SPDX-License-Identifier: MIT
// The program's command line and its start without a usable window system,
// tried on the real program in a child process under Swedish settings.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts the built program as a child process and checks how it ends and what it writes, so that a
// crash there cannot take the tests down. run() builds the child's environment, waits for its end
// and gathers the result in an Outcome, which the tests compare with the rows of their _data
// functions. initTestCase() comes first, as it prepares the runtime directory that some rows name.
// The last test handles its own process, because there the program is expected to keep running.
struct Outcome
{
    // The starting values describe a failure, so a program that never started cannot pass for one
    // that ended well.
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
    // True only if the program ended by itself within the time limit. Tests check it first, since
    // the other fields mean little after a kill.
    bool finished = false;
};

// An X display number nobody serves: no socket and no lock file.
QString unservedDisplay()
{
    // Takes the first number with neither file: if only display 150 has a lock file, the result is
    // ":151".
    for (int n = 150; n < 400; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return QStringLiteral(":399");
}

// Runs the program with no window system set up, then the given settings.
Outcome run(const QStringList &arguments, const QStringList &settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The session the tests run in must not decide the outcome, so its window system variables go
    // before the wanted ones are set.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    // LC_ALL overrides LANG and the other LC_ variables, and the expected texts are Swedish.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("sv_SE.UTF-8"));
    // Split at the first "=" only: "DISPLAY=:150" gives "DISPLAY" and ":150", and a value may
    // itself hold a "=". Coming last, these settings replace inherited ones.
    for (const QString &setting : settings)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));

    QProcess process;
    process.setProcessEnvironment(env);
    // A child that reads its input gets end of file at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(CHANSMATIKA_PROGRAM), arguments);
    Outcome outcome;
    // Returns the starting values, with `finished` still false.
    if (!process.waitForStarted())
        return outcome;
    outcome.finished = process.waitForFinished(60000);
    if (!outcome.finished) {
        // The second wait lets the killed process go before `process` is destroyed. `finished`
        // stays false, so the test still fails, but the output written so far is kept.
        process.kill();
        process.waitForFinished();
    }
    outcome.status = process.exitStatus();
    outcome.exitCode = process.exitCode();
    // Read after the end, so this is the whole output; UTF-8 matches the locale set above.
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT
private slots:
    // Run once before the other tests; if a check in it fails, Qt Test skips them all.
    void initTestCase();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void noWindowSystemEndsWithOwnMessage_data();
    void noWindowSystemEndsWithOwnMessage();
    void wrongArgumentsAreRefused_data();
    void wrongArgumentsAreRefused();
    void qtOptionsPassThrough();

private:
    // Lives as long as the test object, so the path stays valid for every row; the directory is
    // removed along with it.
    QTemporaryDir m_runtimeDir;
};

void TestLaunch::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(CHANSMATIKA_PROGRAM)));
    QVERIFY(m_runtimeDir.isValid());
    // Access for the owner alone, as the XDG rules demand of a runtime directory; anything wider
    // could draw warnings.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestLaunch::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("expectedLines");

    // These lines must appear in the output but need not be all of it, unlike the single version
    // line.
    const QStringList help = {
        QStringLiteral("Användning: chansmatika [flagga]"),
        QStringLiteral("Flaggor:"),
        QStringLiteral("  -h, --help     Visar den här hjälpen och avslutar."),
        QStringLiteral("  -v, --version  Visar programmets version och avslutar."),
    };
    QTest::newRow("--help") << QStringLiteral("--help") << help;
    QTest::newRow("-h") << QStringLiteral("-h") << help;
    const QStringList version = {QStringLiteral("Chansmatika 1.0.0.0")};
    QTest::newRow("--version") << QStringLiteral("--version") << version;
    QTest::newRow("-v") << QStringLiteral("-v") << version;
}

void TestLaunch::helpAndVersionNeedNoDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QStringList, expectedLines);

    // Also with a display that would fail: the answer comes before any window.
    for (const QStringList &settings :
         {QStringList(), QStringList{QStringLiteral("DISPLAY=") + unservedDisplay()}}) {
        const Outcome outcome = run({argument}, settings);
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QString());
        // Comparing whole lines makes the indentation and the spacing between the columns count as
        // well.
        const QStringList lines = outcome.out.split(u'\n');
        for (const QString &line : expectedLines)
            QVERIFY2(lines.contains(line), qPrintable(outcome.out));
        // A single expected line marks the version rows, where nothing else may be printed.
        if (expectedLines.size() == 1)
            QCOMPARE(outcome.out, expectedLines.first() + u'\n');
    }
}

void TestLaunch::noWindowSystemEndsWithOwnMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    // The setting that the program's message must name as the one that failed.
    QTest::addColumn<QString>("named");

    // Fetched once, so that the setting and the line expected in the message carry the same
    // number.
    const QString display = unservedDisplay();
    const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=") + m_runtimeDir.path();
    QTest::newRow("nothing set") << QStringList() << QStringList()
                                 << QStringLiteral("DISPLAY=(inte satt)");
    QTest::newRow("X display without server")
        << QStringList() << QStringList{QStringLiteral("DISPLAY=") + display}
        << QStringLiteral("DISPLAY=") + display;
    QTest::newRow("Wayland socket not there")
        << QStringList()
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=chansmatika-nowhere"), runtime}
        << QStringLiteral("WAYLAND_DISPLAY=chansmatika-nowhere");
    // Both displays are set here, and the message has to name the X one; the row above, without
    // DISPLAY, expects the Wayland one.
    QTest::newRow("Wayland session, neither socket nor X server")
        << QStringList()
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=chansmatika-nowhere"),
                       QStringLiteral("DISPLAY=") + display, runtime}
        << QStringLiteral("DISPLAY=") + display;
    QTest::newRow("platform without plugin")
        << QStringList() << QStringList{QStringLiteral("QT_QPA_PLATFORM=chansmatika-none")}
        << QStringLiteral("QT_QPA_PLATFORM=chansmatika-none");
    // The only row that picks the platform by argument, so the message must quote the option and
    // not a variable.
    QTest::newRow("-platform without plugin")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("chansmatika-none")}
        << QStringList() << QStringLiteral("-platform chansmatika-none");
}

void TestLaunch::noWindowSystemEndsWithOwnMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(QString, named);

    const Outcome outcome = run(arguments, settings);
    QVERIFY(outcome.finished);
    // Exit code 1 from the program itself: no abort, no core dump.
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, QString());
    // Qt may write lines of its own first, so the message is looked for anywhere and the checks on
    // its content begin there.
    const qsizetype start = outcome.err.indexOf(QStringLiteral(
        "chansmatika: kan inte öppna något fönstersystem, så programmet kan inte visa sitt "
        "fönster.\n"));
    QVERIFY2(start >= 0, qPrintable(outcome.err));
    const QString message = outcome.err.mid(start);
    // The indent and the line break tie this to a full line, so ":150" is not found in a longer
    // number.
    QVERIFY2(message.contains(QStringLiteral("  ") + named + u'\n'), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("  xvfb-run -a chansmatika\n")));
    // Searches all of the error output, since Qt's own fatal text would come before the program's
    // message.
    QVERIFY(!outcome.err.contains(QStringLiteral("This application failed to start")));
}

void TestLaunch::wrongArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("complaint");

    // The complaint names the flag without its value: "--antal=5" is reported as "--antal".
    QTest::newRow("unknown long option") << QStringList{QStringLiteral("--antal=5")}
                                         << QStringLiteral("chansmatika: okänd flagga: --antal");
    QTest::newRow("unknown short option")
        << QStringList{QStringLiteral("-x")} << QStringLiteral("chansmatika: okänd flagga: -x");
    QTest::newRow("argument") << QStringList{QStringLiteral("dörrar.txt")}
                              << QStringLiteral("chansmatika: oväntat argument: dörrar.txt");
    QTest::newRow("option without its value")
        << QStringList{QStringLiteral("-platform")}
        << QStringLiteral("chansmatika: flaggan saknar ett värde");
}

void TestLaunch::wrongArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, complaint);

    // On a platform that would open: the refusal comes first.
    const Outcome outcome = run(arguments, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
    QVERIFY(outcome.finished);
    QCOMPARE(outcome.status, QProcess::NormalExit);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.out, QString());
    // Compared in full, so a stray warning on the error output fails the test too.
    QCOMPARE(outcome.err, complaint + QStringLiteral("\nSkriv \"chansmatika --help\" för att se "
                                                     "vad programmet tar emot.\n"));
}

void TestLaunch::qtOptionsPassThrough()
{
    // Qt's own -platform reaches the application object: the program opens
    // its window offscreen and stays up until it is ended.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these gone, only the command line can have chosen the offscreen platform.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CHANSMATIKA_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen")});
    QVERIFY(process.waitForStarted());
    // Here the timeout is the success: waitForFinished() returns false while the program still
    // runs after three seconds. If it ended early, its error output is shown.
    QVERIFY2(!process.waitForFinished(3000), process.readAllStandardError().constData());
    // The program would not end by itself, so it is killed and waited for before `process` goes
    // out of scope.
    process.kill();
    process.waitForFinished();
}

// Creates a QCoreApplication, so the test itself runs without a display; only the child needs a
// window system.
QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
