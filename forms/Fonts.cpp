#include "Fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

void LoadFonts()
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
