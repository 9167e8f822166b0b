#include "Application.h"

#include <QDir>
#include <QFontDatabase>
#include <QMessageBox>

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("chansmatika"));
    setApplicationDisplayName(QStringLiteral("Chansmatika"));
    setApplicationVersion(QStringLiteral("1.0.0.0"));
    setWindowIcon(QIcon(QStringLiteral(":/images/chansmatika-256.png")));
    loadFonts();
    reportError = [](const QString &message) {
        QMessageBox::critical(activeWindow(), QStringLiteral("Chansmatika"), message);
    };
}

namespace {

void report(const QString &message)
{
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
        app && app->reportError)
        app->reportError(message);
    else
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Chansmatika"), message);
}

} // namespace

void TApplication::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(tr("Ett okänt fel inträffade."));
    }
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // An exception must not unwind through Qt's event loop.
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void TApplication::loadFonts()
{
    // Wine's Tahoma is installed outside the folders fontconfig searches.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
            if (wineFonts.exists(QLatin1String(file)))
                QFontDatabase::addApplicationFont(wineFonts.filePath(QLatin1String(file)));
        }
    }
    // Liberation Sans Narrow has Arial Narrow's metrics; fontconfig usually
    // aliases it, and this covers systems where it does not.
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"),
                              QStringLiteral("Liberation Sans Narrow"));
}
