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

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the report of an escaped exception; tests may replace it.
    std::function<void(const QString &message)> reportError;

    // Makes Tahoma and Arial Narrow (or faces with their metrics) available
    // where the system's font matching would not find them by itself.
    static void loadFonts();
};
