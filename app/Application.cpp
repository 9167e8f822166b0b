// SPDX-License-Identifier: MIT
#include "Application.h"

#include "Fonts.h"

#include <QMessageBox>

#include <exception>

// Gives the application its name, version, icon and fonts, then keeps exceptions out of Qt's event
// delivery. Every event passes through notify, which runs the normal delivery inside runGuarded.
// Whatever is thrown there ends up in report, which uses the installed reporter or, without one, a
// critical message box.
TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("chansmatika"));
    setApplicationDisplayName(QStringLiteral("Chansmatika"));
    setApplicationVersion(QStringLiteral("1.0.0.0"));
    setWindowIcon(QIcon(QStringLiteral(":/images/chansmatika-256.png")));
    loadFonts();
}

namespace {

void report(const QString &message)
{
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
        app && app->errorReporter())
        app->errorReporter()(message);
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
    // A throw skips the assignment, so handled stays false and the caller learns that the event
    // was not handled.
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
