// SPDX-License-Identifier: MIT
#include "RunTime.h"

#include "GameStream.h"

#include <QLocale>

#include <charconv>
#include <cmath>

// Draws integers from the program's shared random stream and converts between numbers and text.
// Randomize() reseeds the stream that RandomRange() reads one word at a time. StrToInt() rejects
// bad input with a ConversionError quoting the whole text, while FloatToStr() has a text for every
// value, NaN and infinities included.
ConversionError::ConversionError(const QString &text)
    : std::runtime_error(
          QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString())
{}

void Randomize()
{
    GameStream::instance().seed(GameStream::entropySeed());
}

int RandomRange(int aFrom, int aTo)
{
    // Widened to 64 bits before subtracting, because the distance between two ints can exceed the
    // int range. aTo must be greater than aFrom.
    const auto span = static_cast<quint64>(static_cast<qint64>(aTo) - aFrom);
    const quint64 word = GameStream::instance().nextWord();
    // Scales the word instead of taking a remainder, and uses exactly one word per draw: with span
    // 3, word 80000000 hex gives 1, the middle value.
    return aFrom + static_cast<int>((word * span) >> 32);
}

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

qint32 StrToInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    qsizetype digitsStart = i;
    quint32 magnitude = 0;
    // A leading 0 marks hex only when an x follows, so "012" is read as decimal 12.
    const bool hex =
        i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X' ||
                  (text[i] == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')));
    if (hex) {
        i += text[i] == u'0' ? 2 : 1;
        digitsStart = i;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            // A ninth digit is refused even after leading zeros, so the shift below never loses
            // bits.
            if (d < 0 || i - digitsStart == 8)
                throw ConversionError(text);
            magnitude = magnitude << 4 | static_cast<quint32>(d);
        }
    } else {
        quint64 value = 0;
        for (; i < n; ++i) {
            const char16_t u = text[i].unicode();
            if (u < u'0' || u > u'9')
                throw ConversionError(text);
            value = value * 10 + (u - u'0');
            // Checked after each digit, so value cannot overflow however long the text is.
            // 2147483648 itself passes here because it is valid after a minus.
            if (value > 0x80000000ULL)
                throw ConversionError(text);
        }
        if (value == 0x80000000ULL && !negative)
            throw ConversionError(text);
        magnitude = static_cast<quint32>(value);
    }
    // Nothing followed the spaces, sign or prefix, as in "", "-" or "0x".
    if (i == digitsStart)
        throw ConversionError(text);
    // Two's complement wrap: hex values above 7FFFFFFF turn negative.
    const quint32 bits = negative ? 0u - magnitude : magnitude;
    // Negating as unsigned lets -2147483648 through without signed overflow. The sign applies to
    // hex too: "-$FFFFFFFF" gives 1.
    return static_cast<qint32>(bits);
}

QString IntToStr(qint32 value)
{
    return QString::number(value);
}

QString FloatToStr(long double value)
{
    const QString point = QLocale::system().decimalPoint();
    return FloatToStr(value, point.isEmpty() ? QChar(u'.') : point.front());
}

QString FloatToStr(long double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Also catches negative zero, which therefore prints without a minus.
    if (value == 0)
        return QStringLiteral("0");

    // Round to 15 significant digits: "d.dddddddddddddde[+-]xx". std::to_chars
    // writes the same characters whatever the C library's locale is; printf
    // would write the decimal point of the locale the application object
    // switched to (a comma under Swedish settings). It rounds the exact binary
    // value to nearest. An exact tie at the 15th digit goes to the even digit
    // (round half to even), which we keep on purpose: 1/4194304 =
    // 2.384185791015625E-7 prints as 2,38418579101562E-7 and 3/4194304 =
    // 7.152557373046875E-7 as 7,15255737304688E-7.
    char buf[64];
    // Fourteen digits after the point plus the one before it make 15. The sign is left out here
    // and put back when the text is assembled.
    const std::to_chars_result written =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    QString digits;
    const char *p = buf;
    for (; p != written.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            digits += QLatin1Char(*p);
    }
    int exponent = 0;
    // std::from_chars accepts a minus but not a plus, so a plus is skipped along with the 'e'.
    if (p != written.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
    ++exponent; // value = 0.d1d2... x 10^exponent
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = value < 0 ? QStringLiteral("-") : QString();
    // 0.00012 is 0.12 x 10^-3, so three zeros go between separator and digits; 0.000015 has
    // exponent -4 and becomes 1,5E-5 with a comma separator.
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            out += u'0';
            out += decimalSeparator;
            out += QString(-exponent, u'0');
            out += digits;
        } else if (digits.size() <= exponent) {
            // Puts back zeros that were trimmed or never written: 1200 has digits "12" and
            // exponent 4, so two are added.
            out += digits;
            out += QString(exponent - digits.size(), u'0');
        } else {
            out += digits.left(exponent);
            out += decimalSeparator;
            out += digits.mid(exponent);
        }
    } else {
        out += digits.front();
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.mid(1);
        }
        out += u'E';
        // Scientific notation has one digit before the separator, which undoes the earlier shift
        // by one.
        out += QString::number(exponent - 1);
    }
    return out;
}

QString AnsiUpperCase(const QString &text)
{
    return text.toUpper();
}
