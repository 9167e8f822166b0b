// SPDX-License-Identifier: MIT
#pragma once
// The locale a test runs under, as its CTest registration sets it in LC_ALL
// (see tests/CMakeLists.txt). What a user of that locale expects is derived
// from the name here, never from the code under test.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QtGlobal>

#include <clocale>
#include <cstdio>

namespace TestLocale {

// LC_ALL as registered; "C" when unset.
inline QByteArray name()
{
    const QByteArray all = qgetenv("LC_ALL");
    return all.isEmpty() ? QByteArrayLiteral("C") : all;
}

// The decimal separator of the regional settings: a comma in Sweden.
inline QChar decimalSeparator()
{
    return name().startsWith("sv_") ? QChar(u',') : QChar(u'.');
}

// A number text written with Swedish separators ("0,3"), as a user of the
// test's locale reads it.
inline QString localized(QString swedish)
{
    return swedish.replace(u',', decimalSeparator());
}

// Empty when the C library runs under the registered locale, else why not.
// Call it with the application object alive: constructing it is what
// switches the C library to the user's settings. Under Swedish settings the
// C library's printf then writes "0,3", which is what broke number texts
// built from printf's output before.
inline QString cLibraryMismatch()
{
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    if (name() != QByteArray(current ? current : "")) {
        return QStringLiteral("the C library runs under locale '%1', not '%2': is it built in "
                              "LOCPATH=%3? (the test chans_locales builds it)")
            .arg(QString::fromLatin1(current ? current : "(none)"), QString::fromLatin1(name()),
                 qEnvironmentVariable("LOCPATH"));
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 0.3);
    const QString expected = QStringLiteral("0") + decimalSeparator() + QStringLiteral("3");
    if (QString::fromLatin1(printed) != expected)
        return QStringLiteral("printf writes %1 under '%2', not %3")
            .arg(QString::fromLatin1(printed), QString::fromLatin1(name()), expected);
    return {};
}

} // namespace TestLocale
