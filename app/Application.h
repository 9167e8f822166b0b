#pragma once
// TApplication: the program's application object. It loads the fonts the
// windows are drawn with, and reports an exception that escapes an event
// handler in a message box instead of letting it end the program.

#include <QApplication>

#include <functional>

class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // The last line of defence for handlers that are not run guarded.
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the report of an escaped exception; tests may replace it.
    std::function<void(const QString &message)> reportError;

    // Runs a command and reports an exception it throws, so that the
    // exception never unwinds through the toolkit's code.
    static void runGuarded(const std::function<void()> &command);

    // Makes Tahoma and Arial Narrow (or faces with their metrics) available
    // where the system's font matching would not find them by itself.
    static void loadFonts();
};
