// Shows the about dialog on a real X display and saves a picture of it, the
// one kept as docs/about.png:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb shootabout docs/about.png

#include "aboutWin.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shootabout <png-file>\n");
        return 2;
    }

    // The program draws with Wine's Tahoma where fontconfig does not know it.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
        for (const char *file : {"tahoma.ttf", "tahomabd.ttf"})
            QFontDatabase::addApplicationFont(wineFonts.filePath(QLatin1String(file)));
    }

    Tabout dlg;
    dlg.show();
    int status = 1;
    QTimer::singleShot(500, &dlg, [&] {
        if (dlg.grab().save(QString::fromLocal8Bit(argv[1]), "PNG"))
            status = 0;
        else
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
        app.quit();
    });
    app.exec();
    return status;
}
