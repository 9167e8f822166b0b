// SPDX-License-Identifier: MIT
#include "pixels.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QTest>

namespace {

// Checks the icon and banner pictures by their sizes, pixels and header bytes. The PNG files are
// read from the Qt resources under :/images, the .ico from the directory that CHANS_RESOURCES_DIR
// names at build time. Each test loads its pictures afresh, so the tests share no state and do not
// depend on their order.
const QColor navy(0, 0, 128);
const QColor gradientStart(45, 100, 240);

} // namespace

// Qt Test runs the private slots as tests, except that icon_data() supplies the rows for icon().
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void icon_data();
    void icon();
    void windowsIcon();
    void bannerFile();
    void bannerBackground();
    void bannerLettering();
};

void TestResources::icon_data()
{
    // The column's name and type must match the QFETCH in icon().
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void TestResources::icon()
{
    QFETCH(int, size);

    const QImage image(QStringLiteral(":/images/chansmatika-%1.png").arg(size));
    // A missing picture loads as a null image of size 0x0 and fails here, before any pixel is
    // read.
    QCOMPARE(image.size(), QSize(size, size));

    // Navy margins, white letters, grey edges.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(image.pixelColor(corner), navy);
    int white = 0;
    int grey = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = image.pixelColor(x, y);
            white += c == QColor(Qt::white);
            grey += isGrey(c);
        }
    }
    // The white letters grow with the area but their smoothed edges with the length, hence the two
    // scales: size 16 needs 256 / 10 = 25 white pixels and 16 grey ones.
    QVERIFY2(white >= size * size / 10, qPrintable(QString::number(white)));
    QVERIFY2(grey >= size, qPrintable(QString::number(grey)));

    QIcon icon(QStringLiteral(":/images/chansmatika-%1.png").arg(size));
    QVERIFY(!icon.isNull());
}

void TestResources::windowsIcon()
{
    // The .ico holds the same pictures as the PNG files, largest as PNG.
    QImageReader reader(QStringLiteral(CHANS_RESOURCES_DIR "/chansmatika.ico"));
    // Also fails when Qt's ICO image plugin is not available.
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), 4);
    // In the order of the pictures inside the .ico, since the index goes to jumpToImage().
    const int sizes[] = {16, 32, 48, 256};
    for (int i = 0; i < 4; ++i) {
        const int size = sizes[i];
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        const QImage png(QStringLiteral(":/images/chansmatika-%1.png").arg(size));
        // Images of different formats do not compare equal, so both are brought to RGB32, which
        // leaves alpha out.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 png.convertToFormat(QImage::Format_RGB32));
    }
}

void TestResources::bannerFile()
{
    // A 24-bit picture: 8-bit RGB without alpha in the PNG header.
    QFile file(QStringLiteral(":/images/banner.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The 8-byte signature and the 4-byte chunk length put the chunk type at 12; width and height
    // fill 16 to 23, so depth and colour type are bytes 24 and 25.
    const QByteArray header = file.read(26);
    QCOMPARE(header.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(header.at(24)), 8); // bits per channel
    QCOMPARE(int(header.at(25)), 2); // colour type RGB
    const QImage image(QStringLiteral(":/images/banner.png"));
    QCOMPARE(image.size(), QSize(297, 56));
    QVERIFY(!image.hasAlphaChannel());
}

void TestResources::bannerBackground()
{
    const QImage image(QStringLiteral(":/images/banner.png"));
    QCOMPARE(image.pixelColor(0, 0), gradientStart);
    QCOMPARE(image.pixelColor(0, 55), gradientStart);

    // Everywhere outside the name (with a pixel of smoothing around it) is
    // the gradient, white from x = 282 on.
    const QRect name(19, 18, 172, 21);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Skips x 19..190 and y 18..38, one pixel more on each side than the ink that
            // bannerLettering() expects.
            if (name.contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            QVERIFY2(near(c, bannerGradientAt(x), 1), qPrintable(describe(x, y, c)));
            // The tolerance above would let 254,254,254 through; here white must be exact.
            if (x >= 282)
                QVERIFY2(c == QColor(Qt::white), qPrintable(describe(x, y, c)));
        }
    }
}

void TestResources::bannerLettering()
{
    // Black letters whose ink spans about x 20..189 and y 19..37.
    const QImage image(QStringLiteral(":/images/banner.png"));
    QRect ink;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The darkest background, 45,100,240, has a lightness of about 142, so only lettering
            // falls below 96. Uniting the null rectangle with the first such pixel gives just that
            // pixel.
            if (c.lightness() < 96)
                ink |= QRect(x, y, 1, 1);
            black += c == QColor(Qt::black);
        }
    }
    // Without any dark pixel, ink stays null with right() at -1, and this fails.
    QVERIFY2(qAbs(ink.left() - 20) <= 1 && qAbs(ink.right() - 189) <= 1,
             qPrintable(QStringLiteral("x %1..%2").arg(ink.left()).arg(ink.right())));
    QVERIFY2(qAbs(ink.top() - 19) <= 1 && qAbs(ink.bottom() - 37) <= 1,
             qPrintable(QStringLiteral("y %1..%2").arg(ink.top()).arg(ink.bottom())));
    QVERIFY2(black > 200, qPrintable(QString::number(black)));
}

// The class with Q_OBJECT is defined in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
