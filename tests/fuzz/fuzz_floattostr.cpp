// SPDX-License-Identifier: MIT
// FloatToStr on any long double bit pattern with either decimal separator:
// the text is NAN, INF, -INF or a number in the general format (at most 15
// significant digits, no trailing zeros, scientific only outside the fixed
// range) that reads back as the value to 15 digits.
//
// Input: the first sizeof(long double) bytes are the value's bytes (missing
// ones are zero); a set low bit in the next byte runs the C library under the
// Swedish locale, as the program does with a Swedish user, when the system has
// that locale.

#include "FuzzCheck.h"
#include "RunTime.h"

#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <locale.h>
#include <stdlib.h>

namespace {

QString described(long double value)
{
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "%.21Lg (sign/exponent %02x%02x, mantissa %02x%02x%02x%02x%02x%02x%02x%02x)",
                  value, bytes[9], bytes[8], bytes[7], bytes[6], bytes[5], bytes[4], bytes[3],
                  bytes[2], bytes[1], bytes[0]);
    return QString::fromLatin1(buffer);
}

void check(long double value, QChar separator, const QString &text)
{
    const QString context =
        QStringLiteral("%1 with '%2' gave %3").arg(described(value), separator, visible(text));
    if (std::isnan(value)) {
        FUZZ_CHECK(text == QLatin1String("NAN"), context);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == QLatin1String(value < 0 ? "-INF" : "INF"), context);
        return;
    }
    if (value == 0) {
        FUZZ_CHECK(text == QLatin1String("0"), context);
        return;
    }

    const QString sep = QRegularExpression::escape(QString(separator));
    const QRegularExpression format(
        QStringLiteral("\\A(-?)([0-9]+)(?:%1([0-9]+))?(?:E(-?[0-9]+))?\\z").arg(sep));
    const QRegularExpressionMatch match = format.match(text);
    FUZZ_CHECK(match.hasMatch(), context);
    FUZZ_CHECK((match.captured(1) == QLatin1String("-")) == (value < 0), context);
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    FUZZ_CHECK(!fraction.endsWith(u'0'), context);
    FUZZ_CHECK(whole.size() == 1 || whole.front() != u'0', context);

    QString significant = whole + fraction;
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    while (significant.endsWith(u'0'))
        significant.chop(1);
    FUZZ_CHECK(!significant.isEmpty() && significant.size() <= 15, context);

    if (match.capturedLength(4) > 0) {
        // Scientific: one leading digit, used only outside the fixed range.
        FUZZ_CHECK(whole.size() == 1 && whole != QLatin1String("0"), context);
        const int exponent = match.captured(4).toInt();
        FUZZ_CHECK(exponent < -4 || exponent > 14, context);
    } else {
        // Fixed: 0.000ddd at the smallest, 15 whole digits at the largest.
        FUZZ_CHECK(whole.size() <= 15, context);
        if (whole == QLatin1String("0")) {
            qsizetype zeros = 0;
            while (zeros < fraction.size() && fraction[zeros] == u'0')
                ++zeros;
            FUZZ_CHECK(zeros <= 3, context);
        }
    }

    // A pseudo-denormal (exponent field 0 with the integer bit set) is a
    // number to the FPU but printf reads it without the integer bit; its text
    // need not read back as the FPU's value. No computation produces one.
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    if ((bytes[9] & 0x7f) == 0 && bytes[8] == 0 && (bytes[7] & 0x80))
        return;

    // Read back independently of the C library's locale (Swedish for half the
    // inputs, where strtold would stop at the full stop).
    QString readable = text;
    readable.replace(separator, u'.');
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const long double back = strtold_l(readable.toLatin1().constData(), nullptr, cLocale);
    const long double error = std::fabs(back - value);
    // Below the normal range the value itself has fewer digits than 15.
    FUZZ_CHECK(error <= std::fabs(value) * 5.0000001e-15L +
                            std::numeric_limits<long double>::denorm_min(),
               context + QStringLiteral(" (reads back as %1)").arg(described(back)));
}

const bool swedishAvailable = [] {
    const bool found = std::setlocale(LC_ALL, "sv_SE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, "C");
    return found;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    const bool swedish = swedishAvailable && size > sizeof bytes && (data[sizeof bytes] & 1);
    if (swedish)
        std::setlocale(LC_ALL, "sv_SE.UTF-8");
    check(value, u',', FloatToStr(value, u','));
    check(value, u'.', FloatToStr(value, u'.'));
    if (swedish)
        std::setlocale(LC_ALL, "C");
    return 0;
}
