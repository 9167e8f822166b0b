// SPDX-License-Identifier: MIT
#pragma once
// The small run-time library the program is written against: seeding and
// drawing random numbers, number <-> text conversions and locale-aware
// upper-casing. Conversions report bad input by throwing ConversionError.

#include <QChar>
#include <QString>
#include <QtGlobal>

#include <stdexcept>

class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &text);
};

// Seeds the program's random stream from the high-resolution clock mixed with
// the operating system's entropy source. Called once at start-up.
void Randomize();

// A uniformly distributed integer in [aFrom, aTo), taken from the next 32-bit
// word of the program's random stream (the high half of word * (aTo - aFrom)).
int RandomRange(int aFrom, int aTo);

// Reads a signed 32-bit integer: leading spaces, at most one '+' or '-', then
// decimal digits, or "$", "x", "X", "0x" or "0X" followed by one to eight hex
// digits (values above 7FFFFFFF wrap into the negative range). Anything else,
// including an empty text and a decimal value outside 32 bits, throws.
qint32 StrToInt(const QString &text);

// Plain decimal, leading minus for negative values, no grouping.
QString IntToStr(qint32 value);

// General number format: 15 significant digits, fixed notation for values
// written as 0.d1d2... x 10^E with -3 <= E <= 15, scientific otherwise
// ("1,5E-5"); trailing zeros dropped; an exact tie at the 15th digit rounds to
// the even digit. The digits never depend on the C library's locale; the first
// form uses the decimal separator of the user's regional settings.
QString FloatToStr(long double value);
QString FloatToStr(long double value, QChar decimalSeparator);

// Upper-cases all of Unicode (ö -> Ö), not just ASCII.
QString AnsiUpperCase(const QString &text);
