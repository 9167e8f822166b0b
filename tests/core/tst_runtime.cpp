// SPDX-License-Identifier: MIT
#include "RunTime.h"
#include "TestLocale.h"

#include <QTest>

// Runs with an application object under Swedish, American English and C
// settings (one CTest registration each): the object switches the C library
// to the user's locale, which must not change any digit of a number text.

class TestRunTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void strToInt_data();
    void strToInt();
    void strToIntRejects_data();
    void strToIntRejects();
    void intToStr();
    void floatToStr_data();
    void floatToStr();
    void floatToStrUsesSeparator();
    void upperCaseCoversUnicode();
    void randomRangeStaysInRange();
};

// Stops the run if the locale is not the intended one, since the number tests would then pass
// without having tested anything under it.
void TestRunTime::initTestCase()
{
    const QString mismatch = TestLocale::cLibraryMismatch();
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Accepted forms are leading blanks, at most one sign, then decimal digits or a hexadecimal number
// after $, x or 0x in either case of the letter.
void TestRunTime::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("leading blanks") << "   7" << 7;
    QTest::newRow("plus") << "+5" << 5;
    QTest::newRow("minus") << "-5" << -5;
    QTest::newRow("blanks then sign") << "  -12" << -12;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("max") << "2147483647" << 2147483647;
    // 2147483648 does not fit in an int, so the smallest value is written as a subtraction.
    QTest::newRow("min") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("dollar hex") << "$FF" << 255;
    QTest::newRow("lower x") << "xff" << 255;
    QTest::newRow("upper X") << "X1A" << 26;
    QTest::newRow("0x") << "0x10" << 16;
    QTest::newRow("0X") << "0X10" << 16;
    // The sign comes before the prefix and applies to the converted number: 10 in hexadecimal is
    // 16, hence -16.
    QTest::newRow("signed hex") << "-$10" << -16;
    QTest::newRow("eight hex digits") << "$7FFFFFFF" << 2147483647;
    // Eight hexadecimal digits are taken as a 32-bit pattern: 4294967295 - 4294967296 = -1.
    QTest::newRow("hex wraps") << "$FFFFFFFF" << -1;
    QTest::newRow("hex wraps to min") << "$80000000" << int(-2147483647 - 1);
}

void TestRunTime::strToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
}

// Nothing may follow the digits, and blanks count only before the sign.
void TestRunTime::strToIntRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("blank after sign") << "- 1";
    QTest::newRow("trailing blank") << "1 ";
    QTest::newRow("full stop") << "12.";
    QTest::newRow("letter") << "12a";
    // Decimal numbers do not wrap. 2147483648 is refused here although its hexadecimal form
    // $80000000 is accepted above.
    QTest::newRow("above 32 bits") << "2147483648";
    QTest::newRow("below 32 bits") << "-2147483649";
    QTest::newRow("ten nines") << "9999999999";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("0x alone") << "0x";
    // This is 4294967296, the first value that needs more than 32 bits.
    QTest::newRow("nine hex digits") << "$100000000";
    QTest::newRow("bad hex digit") << "$FG";
    // After $ only hexadecimal digits may follow, and x is not one of them.
    QTest::newRow("hex then decimal prefix") << "$0x1";
    QTest::newRow("tab is not a blank") << "\t1";
    // Unicode classes this character as a digit, so a parser that asked for any Unicode digit
    // would take it for 1.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0661");
}

void TestRunTime::strToIntRejects()
{
    QFETCH(QString, text);
    // Fails both when nothing is thrown and when the exception is of an unrelated type.
    QVERIFY_THROWS_EXCEPTION(ConversionError, StrToInt(text));
}

void TestRunTime::intToStr()
{
    QCOMPARE(IntToStr(0), QStringLiteral("0"));
    QCOMPARE(IntToStr(1000000000), QStringLiteral("1000000000"));
    QCOMPARE(IntToStr(-2147483647 - 1), QStringLiteral("-2147483648"));
}

// Two rules meet in these rows: the value is rounded to 15 significant digits, and then written
// out in full or in scientific form depending on its size.
void TestRunTime::floatToStr_data()
{
    // Texts as written under Swedish settings.
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("one") << 1.0L << "1";
    QTest::newRow("three tenths") << 3.0L / 10 << "0,3";
    QTest::newRow("seven tenths") << 7.0L / 10 << "0,7";
    QTest::newRow("one third") << 1.0L / 3 << "0,333333333333333";
    QTest::newRow("two thirds rounds up") << 2.0L / 3 << "0,666666666666667";
    QTest::newRow("ten thousandth is fixed") << 1.0L / 10000 << "0,0001";
    // The form is chosen after rounding. The value lies just below 0,0001 but rounds up to it, so
    // it is written out.
    QTest::newRow("rounds up into fixed") << 0.0000999999999999999999L << "0,0001";
    QTest::newRow("hundred thousandth is scientific") << 1.0L / 100000 << "1E-5";
    QTest::newRow("five hundred thousandths") << 5.0L / 100000 << "5E-5";
    QTest::newRow("digits after the first") << 0.000015L << "1,5E-5";
    QTest::newRow("negative scientific") << -0.000015L << "-1,5E-5";
    QTest::newRow("one in a billion") << 1.0L / 1000000000 << "1E-9";
    QTest::newRow("integer with fraction") << 12.5L << "12,5";
    QTest::newRow("four digits before the separator") << 1234.5678L << "1234,5678";
    QTest::newRow("fifteen digits fixed") << 123456789012345.0L << "123456789012345";
    // Sixteen digits are one too many: the final 6 rounds the 5 before it up, which gives ...346,
    // and the exponent is 15.
    QTest::newRow("sixteen digits scientific") << 1234567890123456.0L << "1,23456789012346E15";
    QTest::newRow("sixteen-digit integer is scientific") << 1e15L << "1E15";
    QTest::newRow("three-digit exponent") << 1e300L << "1E300";
    // Far below the smallest double, about 5e-324, so a conversion that passed through double
    // would give 0. The literal itself needs a long double with extended range.
    QTest::newRow("four-digit exponent, extended range") << 1.5e-4000L << "1,5E-4000";
    QTest::newRow("negative") << -0.25L << "-0,25";
    // Seventeen nines round up through every digit, and the result must be 1 without trailing
    // zeros.
    QTest::newRow("rounding carries") << 0.99999999999999999L << "1";
    // 1/4194304 = 2.384185791015625E-7 and 3/4194304 = 7.152557373046875E-7
    // are exact ties at the 15th digit: they go to the even digit.
    QTest::newRow("tie to even, down") << 1.0L / 4194304 << "2,38418579101562E-7";
    QTest::newRow("tie to even, up") << 3.0L / 4194304 << "7,15255737304688E-7";
}

void TestRunTime::floatToStr()
{
    QFETCH(long double, value);
    QFETCH(QString, text);
    // The explicit comma makes this comparison independent of the user's settings, so a failure
    // here points to the digits and one below to the separator.
    QCOMPARE(FloatToStr(value, QChar(u',')), text);
    // With the separator of the user's settings, as the result texts use it.
    QCOMPARE(FloatToStr(value), TestLocale::localized(text));
}

// One value for each form, since the separator is needed in both.
void TestRunTime::floatToStrUsesSeparator()
{
    QCOMPARE(FloatToStr(0.3L, QChar(u'.')), QStringLiteral("0.3"));
    QCOMPARE(FloatToStr(0.000015L, QChar(u'.')), QStringLiteral("1.5E-5"));
}

void TestRunTime::upperCaseCoversUnicode()
{
    QCOMPARE(AnsiUpperCase(QStringLiteral("ej dörrbyte")), QStringLiteral("EJ DÖRRBYTE"));
    // These letters lie outside ASCII, where a conversion of a to z alone would leave them
    // unchanged.
    QCOMPARE(AnsiUpperCase(QStringLiteral("åäö")), QStringLiteral("ÅÄÖ"));
}

void TestRunTime::randomRangeStaysInRange()
{
    Randomize();
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        // The upper bound is excluded, so this asks for 1, 2 or 3.
        const int door = RandomRange(1, 4);
        // QVERIFY leaves the function on failure, which also keeps the index below within the
        // array.
        QVERIFY(door >= 1 && door <= 3);
        ++seen[door - 1];
    }
    // Each door is expected 1000 times with a standard deviation of about 26. The limit of 800 is
    // more than seven deviations away, so chance will practically never fail this.
    for (int count : seen)
        QVERIFY(count > 800);
}

QTEST_MAIN(TestRunTime)
#include "tst_runtime.moc"
