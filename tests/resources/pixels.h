// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>

// Pixel helpers for the image tests.

// The banner's background at column x: from 45,100,240 at the left edge to
// white at x = 282, white from there on.
QColor bannerGradientAt(int x);

// Each channel of a within tolerance of b's.
bool near(const QColor &a, const QColor &b, int tolerance);

// A neutral grey, neither near black nor near white.
bool isGrey(const QColor &c);

// "(x,y) is r,g,b", for failure messages.
QString describe(int x, int y, const QColor &c);
