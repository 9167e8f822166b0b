// SPDX-License-Identifier: MIT
#include "Launch.h"

#include "Application.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Options Qt's application object takes itself; they pass the parser unseen
// and are left in argv for it.
const char *const QtValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",      "display", "style",
    "stylesheet", "qwindowgeometry",    "qwindowtitle",  "qwindowicon", "session"};
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb"};

// Flushes at once, because holdOrFail leaves through _Exit, which does not promise to write out
// buffered text.
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The -platform argument, which takes precedence over QT_QPA_PLATFORM.
QString platformArgument;

// While the application object is being created: Qt's messages are held back
// until it is clear whether the window system opened.
QtMessageHandler previousHandler = nullptr;
struct HeldMessage
{
    QtMsgType type;
    // An owned copy: the context is only lent to the handler for the call, while the message may
    // be replayed much later.
    QByteArray category;
    QString text;
};
// Filled by holdOrFail in order of arrival. It is emptied either into the failure text or by
// openApplication's replay.
std::vector<HeldMessage> held;

void holdOrFail(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, QByteArray(context.category), text});
        return;
    }
    // A fatal message while the application object is built means that no
    // platform plugin could be opened, and Qt would abort next. The program's
    // message goes out instead, Qt's own explanations after it, and the
    // process ends at once with 1: the half-built application object must
    // not be destroyed.
    QString details;
    for (const HeldMessage &message : held)
        details += QStringLiteral("  ") + message.text + u'\n';
    print(stderr, Launch::noDisplayMessage() +
                      (details.isEmpty() ? QString() : Launch::tr("Qt meddelade:\n") + details));
    // print has already flushed stderr; stdout may still hold earlier output that _Exit could
    // drop.
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

// Keeps an unset variable apart from one set to nothing: an empty DISPLAY shows as a blank after
// the equals sign, an unset one as the translated "(inte satt)".
QString shownVariable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? QString::fromLocal8Bit(qgetenv(name))
                                           : Launch::tr("(inte satt)");
}

} // namespace

// Works on a copy of the arguments and leaves argv alone, so the application object later finds
// Qt's own options still there. The checks run in a fixed order: parse errors, help, version,
// stray arguments. So "--help --version" prints only the help, and "--help extra" still succeeds.
std::optional<int> Launch::readCommandLine(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Makes "-platform" one option name; the parser's default would split it into the single
    // letters p, l, a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  tr("Visar den här hjälpen och avslutar."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Visar programmets version och avslutar."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : QtValueOptions) {
        // The non-empty value name is what makes the option take a value. Without it, the "xcb" in
        // "-platform xcb" would count as a positional argument and be refused below.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("x"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QStringLiteral("chansmatika");
    // Writes the problem and a hint to stderr and hands back the exit code, so a caller can return
    // it directly. An unknown flag foo gives "chansmatika: okänd flagga: --foo" on the first line.
    const auto wrongUse = [&](const QString &problem) {
        print(stderr,
              program + QStringLiteral(": ") + problem + u'\n' +
                  tr("Skriv \"%1 --help\" för att se vad programmet tar emot.\n").arg(program));
        return EXIT_FAILURE;
    };
    // parse only reports failure, whereas process would need an existing application object and
    // would end the program itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return wrongUse(tr("okänd flagga: %1")
                                .arg((unknown.first().size() == 1 ? QStringLiteral("-")
                                                                  : QStringLiteral("--")) +
                                     unknown.first()));
        return wrongUse(tr("flaggan saknar ett värde"));
    }
    if (parser.isSet(help)) {
        QString text = tr("Användning: %1 [flagga]\n\n").arg(program) +
                       tr("Chansmatika avgör problemet med tre dörrar genom simulering: "
                          "programmet\nspelar spelet ett valt antal gånger med och utan "
                          "dörrbyte och visar vilket\nval som ger störst chans att vinna den "
                          "riktiga bilen.\n\n") +
                       tr("Flaggor:\n");
        for (const QCommandLineOption *option : {&help, &version}) {
            const QString names =
                QStringLiteral("-%1, --%2").arg(option->names().at(0), option->names().at(1));
            // The width -13 pads on the right so that the descriptions line up: "-v, --version" is
            // exactly 13 characters, and "-h, --help" is 10 and gets three spaces.
            text += QStringLiteral("  %1  %2\n").arg(names, -13).arg(option->description());
        }
        text += u'\n' + tr("Programmet öppnar sitt fönster i skrivbordets fönstersystem (X11 "
                           "eller Wayland).\n");
        print(stdout, text);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("Chansmatika %1\n").arg(QStringLiteral(CHANS_VERSION)));
        return EXIT_SUCCESS;
    }
    if (!parser.positionalArguments().isEmpty())
        return wrongUse(tr("oväntat argument: %1").arg(parser.positionalArguments().first()));

    // Kept for noDisplayMessage, which may run before the application object is complete. It stays
    // empty when the option was not given.
    platformArgument = parser.value(QStringLiteral("platform"));
    return std::nullopt;
}

// argc is a reference because QApplication keeps it and removes the options it recognises. Both
// argc and argv must outlive the returned object.
std::unique_ptr<TApplication> Launch::openApplication(int &argc, char **argv)
{
    previousHandler = qInstallMessageHandler(holdOrFail);
    auto app = std::make_unique<TApplication>(argc, argv);
    // The earlier handler must be back before the replay. With holdOrFail still installed, each
    // replayed message would be appended to held while the loop is walking it.
    qInstallMessageHandler(previousHandler);
    // The window system is open: what Qt said on the way goes out as usual.
    for (const HeldMessage &message : held) {
        // Only the category was saved, so the replayed messages carry no file, line or function.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return app;
}

QString Launch::noDisplayMessage()
{
    // The three values go in through one arg call, which substitutes them in a single pass; a "%2"
    // inside a variable's value is therefore left as it is.
    QString asked = tr("  QT_QPA_PLATFORM=%1\n  DISPLAY=%2\n  WAYLAND_DISPLAY=%3\n")
                        .arg(shownVariable("QT_QPA_PLATFORM"), shownVariable("DISPLAY"),
                             shownVariable("WAYLAND_DISPLAY"));
    // Placed above the variables because it overrides QT_QPA_PLATFORM.
    if (!platformArgument.isEmpty())
        asked = QStringLiteral("  -platform %1\n").arg(platformArgument) + asked;
    return tr("chansmatika: kan inte öppna något fönstersystem, så programmet kan inte visa "
              "sitt fönster.\n") +
           tr("Det som efterfrågades:\n") + asked +
           tr("Starta programmet från ett skrivbord, eller prova det i en virtuell X-server:\n") +
           QStringLiteral("  xvfb-run -a chansmatika\n");
}
