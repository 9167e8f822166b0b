// SPDX-License-Identifier: MIT
// Draws the program's icon and title banner and writes them as PNG files,
// plus a Windows .ico holding several icon sizes.
//
//   makeimages <images-dir> <ico-file>
//
// Run it with QT_QPA_PLATFORM=offscreen. The lettering uses Liberation Sans
// (banner) and Liberation Sans Narrow (icon); other sans-serif fonts serve
// if those are missing, with slightly different letter shapes.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

const QColor navy(0, 0, 128);
const QColor shading(128, 128, 128);
const QColor gradientStart(45, 100, 240);

// The banner's geometry: 297 x 56, gradient to white at x = 282, the name's
// ink filling x 20..189 and y 19..37.
constexpr int bannerWidth = 297;
constexpr int bannerHeight = 56;
constexpr int gradientEnd = 282;
const QRectF nameBox(20, 19, 170, 19);

// The outline of `text` in `font`, with `extra` pixels added after every
// character but the last.
QPainterPath textPath(const QFont &font, const QString &text, qreal extra)
{
    QPainterPath path;
    QFontMetricsF metrics(font);
    qreal x = 0;
    for (const QChar c : text) {
        path.addText(x, 0, font, QString(c));
        x += metrics.horizontalAdvance(c) + extra;
    }
    return path;
}

// Scales and moves `path` so that its bounding box fills `box`.
QPainterPath fitted(const QPainterPath &path, const QRectF &box)
{
    const QRectF b = path.boundingRect();
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width() / b.width(), box.height() / b.height());
    t.translate(-b.left(), -b.top());
    return t.map(path);
}

QImage makeBanner()
{
    QImage image(bannerWidth, bannerHeight, QImage::Format_RGB888);
    for (int x = 0; x < bannerWidth; ++x) {
        const double t = x >= gradientEnd ? 1.0 : double(x) / gradientEnd;
        const QColor c(qRound(gradientStart.red() + (255 - gradientStart.red()) * t),
                       qRound(gradientStart.green() + (255 - gradientStart.green()) * t),
                       qRound(gradientStart.blue() + (255 - gradientStart.blue()) * t));
        for (int y = 0; y < bannerHeight; ++y)
            image.setPixelColor(x, y, c);
    }

    // Size the letters to the box's height, then spread them to its width
    // with a little extra spacing, so the letter shapes keep their proportions.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(100);
    const QString name = QStringLiteral("Chansmatika");
    const QRectF natural = textPath(font, name, 0).boundingRect();
    const qreal scale = nameBox.height() / natural.height();
    const qreal spare = nameBox.width() / scale - natural.width();
    const qreal extra = spare > 0 ? spare / (name.size() - 1) : 0;

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(fitted(textPath(font, name, extra), nameBox), Qt::black);
    return image;
}

QImage makeIcon(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(navy);

    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(100);
    // A little air between the brackets, so they do not read as an O.
    const QPainterPath glyphs = textPath(font, QStringLiteral("P()"), 8);

    // Keep the letters' proportions, centred, with a navy margin.
    const QRectF b = glyphs.boundingRect();
    const qreal room = size * 0.86;
    const qreal scale = qMin(room / b.width(), room / b.height());
    const QSizeF ink(b.width() * scale, b.height() * scale);
    const QRectF box(QPointF((size - ink.width()) / 2, (size - ink.height()) / 2), ink);
    const QPainterPath letters = fitted(glyphs, box);

    // White letters with a grey edge below and to the right. The small
    // sizes are drawn without smoothing, so they stay crisp.
    const qreal edge = qMax(1.0, size / 32.0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size > 32);
    p.fillPath(letters.translated(edge, edge), shading);
    p.fillPath(letters, Qt::white);
    return image;
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// One icon-directory image as a 32-bit device-independent bitmap: the
// header, the colour rows bottom-up in BGRA, then an all-clear AND mask.
QByteArray dibEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(2 * h)); // colour rows plus mask rows
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            put32(out, row[x]); // 0xAARRGGBB stored little-endian is B, G, R, A
    }
    const int maskStride = ((w + 31) / 32) * 4;
    out.append(QByteArray(maskStride * h, '\0'));
    return out;
}

QByteArray pngEntry(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// A Windows icon file. Sizes up to 48 are stored as bitmaps, which every
// version of Windows reads; larger ones as PNG, as Windows Vista and later do.
QByteArray makeIco(const std::vector<QImage> &images)
{
    std::vector<QByteArray> entries;
    for (const QImage &image : images)
        entries.push_back(image.width() > 48 ? pngEntry(image) : dibEntry(image));

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        out.append(char(w >= 256 ? 0 : w)); // 0 means 256
        out.append(char(w >= 256 ? 0 : w));
        out.append(char(0)); // no palette
        out.append(char(0));
        put16(out, 1);  // planes
        put16(out, 32); // bits per pixel
        put32(out, quint32(entries[i].size()));
        put32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

bool save(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeimages <images-dir> <ico-file>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = save(makeBanner(), dir.filePath(QStringLiteral("banner.png")));

    std::vector<QImage> icoImages;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon = makeIcon(size);
        ok = save(icon, dir.filePath(QStringLiteral("chansmatika-%1.png").arg(size))) && ok;
        if (size != 64 && size != 128)
            icoImages.push_back(icon);
    }

    QFile ico(QString::fromLocal8Bit(argv[2]));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(makeIco(icoImages)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        ok = false;
    }
    return ok ? 0 : 1;
}
