// SPDX-License-Identifier: MIT
// StrToInt on any UTF-16 text: it either returns a value or throws
// ConversionError, and the value is the one the documented grammar gives.
//
// Input: a first byte of 1 makes the rest raw UTF-16 (little-endian, lone
// surrogates and all); any other input is read as UTF-8, so the corpus stays
// readable.

#include "FuzzCheck.h"
#include "RunTime.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

QString decode(const std::uint8_t *data, std::size_t size)
{
    if (size > 0 && data[0] == 1) {
        QString text;
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += QChar(char16_t(data[i] | data[i + 1] << 8));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The grammar, written out independently of the parser: blanks, an optional
// sign, then decimal digits or a hex prefix with one to eight hex digits.
std::optional<qint32> expected(const QString &text)
{
    static const QRegularExpression grammar(
        QStringLiteral("\\A *([+-]?)(?:([0-9]+)|(?:\\$|x|X|0x|0X)([0-9a-fA-F]{1,8}))\\z"));
    const QRegularExpressionMatch match = grammar.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == QLatin1String("-");
    if (match.capturedLength(2) > 0) {
        QString digits = match.captured(2);
        while (digits.size() > 1 && digits.front() == u'0')
            digits.remove(0, 1);
        if (digits.size() > 10)
            return std::nullopt;
        const qint64 magnitude = digits.toLongLong();
        const qint64 value = negative ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return qint32(value);
    }
    const quint32 magnitude = match.captured(3).toUInt(nullptr, 16);
    return qint32(negative ? 0u - magnitude : magnitude);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = decode(data, size);
    std::optional<qint32> got;
    try {
        got = StrToInt(text);
    } catch (const ConversionError &) {
    }
    const std::optional<qint32> want = expected(text);
    FUZZ_CHECK(got == want,
               QStringLiteral("%1: got %2, expected %3")
                   .arg(visible(text), got ? QString::number(*got) : QStringLiteral("an error"),
                        want ? QString::number(*want) : QStringLiteral("an error")));
    if (got)
        FUZZ_CHECK(StrToInt(IntToStr(*got)) == *got, visible(text));
    return 0;
}
