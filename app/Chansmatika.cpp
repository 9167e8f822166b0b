// Program entry: the application object, the main window, the event loop.
#include "Application.h"
#include "main.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("chansmatika: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or try it under a virtual X server:\n"
                   "  xvfb-run -a chansmatika\n",
                   stderr);
        return EXIT_FAILURE;
    }
#endif
    TApplication app(argc, argv);
    TmainFrm mainFrm;
    mainFrm.show();
    return app.exec();
}
