// SPDX-License-Identifier: MIT
#include "pixels.h"

#include <QtGlobal>

// Works out the banner's expected colours and judges or describes single pixels for the image
// tests.
QColor bannerGradientAt(int x)
{
    // Halfway, at x = 141, t is 0.5 and the colour 150,178,248.
    const double t = qMin(1.0, x / 282.0);
    return QColor(qRound(45 + 210 * t), qRound(100 + 155 * t), qRound(240 + 15 * t));
}

// Alpha is not compared.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

bool isGrey(const QColor &c)
{
    // Both bounds are exclusive: levels 65 to 223 pass.
    return c.red() == c.green() && c.green() == c.blue() && c.red() > 64 && c.red() < 224;
}

QString describe(int x, int y, const QColor &c)
{
    return QStringLiteral("(%1,%2) is %3,%4,%5")
        .arg(x)
        .arg(y)
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue());
}
