// SPDX-License-Identifier: MIT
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

    // Reports an escaped exception; a message box unless set (tests set it).
    using ErrorReporter = std::function<void(const QString &message)>;
    const ErrorReporter &errorReporter() const { return m_reportError; }
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    // Runs a command and reports an exception it throws, so that the
    // exception never unwinds through the toolkit's code.
    static void runGuarded(const std::function<void()> &command);

private:
    ErrorReporter m_reportError;
};
