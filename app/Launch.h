// SPDX-License-Identifier: MIT
#pragma once
// Launch: what the program does before its windows exist. It reads the
// command line (--help and --version answer without a display), and it opens
// the window system: where none can be opened (no display, an X display with
// no server, a Wayland socket that is not there, a platform Qt has no plugin
// for) the program says so in its own words and ends with exit code 1
// instead of Qt's abort.

#include <QCoreApplication>

#include <memory>
#include <optional>

class TApplication;

class Launch
{
    Q_DECLARE_TR_FUNCTIONS(Launch)

public:
    // Reads the command line. Returns the exit code when the program is done
    // with it (help, version, a wrong argument) and nothing when it should go
    // on and open its window.
    static std::optional<int> readCommandLine(int argc, const char *const *argv);

    // Creates the application object. When the window system cannot be
    // opened, writes the reason to standard error and ends the process with
    // exit code 1; it does not return then.
    static std::unique_ptr<TApplication> openApplication(int &argc, char **argv);

    // The message for a window system that cannot be opened, naming what the
    // environment asked for.
    static QString noDisplayMessage();
};
