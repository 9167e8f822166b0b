// SPDX-License-Identifier: MIT
// Program entry: the command line, the application object, the main window,
// the event loop.
#include "Application.h"
#include "Launch.h"
#include "main.h"

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = Launch::readCommandLine(argc, argv))
        return *exitCode;
    const std::unique_ptr<TApplication> app = Launch::openApplication(argc, argv);
    TmainFrm mainFrm;
    mainFrm.show();
    return app->exec();
}
