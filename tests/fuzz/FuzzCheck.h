// SPDX-License-Identifier: MIT
#pragma once
// Shared by the fuzz targets: reporting a broken property so that libFuzzer
// stops and keeps the input, and decoding bytes into UTF-16 text.

#include <QString>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzFailure(const char *what, const QString &detail)
{
    std::fprintf(stderr, "fuzz check failed: %s\n  %s\n", what, qUtf8Printable(detail));
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzzFailure(#condition, detail);                                                       \
    } while (false)

// Printable for a report: every UTF-16 unit outside printable ASCII as \uXXXX.
inline QString visible(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return u'"' + out + u'"';
}
