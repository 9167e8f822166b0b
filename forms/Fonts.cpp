// SPDX-License-Identifier: MIT
#include "Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Big-endian numbers in font data; 0 where the data ends first.
quint32 bigEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | (at + i < bytes.size() ? uchar(bytes.at(at + i)) : 0);
    return value;
}

// A TrueType or OpenType file in memory, with the few edits the fixes below
// make to it. Readers take tables by their tag from the directory at the start
// of the file; table checksums are not checked by FreeType or fontconfig, but
// a replaced table gets a correct one anyway.
class SfntFile
{
public:
    explicit SfntFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    QByteArray bytes() const { return m_bytes; }

    // The table's offset and length in the file, if the file has it.
    struct Table
    {
        qsizetype offset;
        qsizetype length;
    };
    std::optional<Table> table(const char *tag) const
    {
        const qsizetype entry = directoryEntry(tag);
        if (entry < 0)
            return std::nullopt;
        const Table t{u32(entry + 8), u32(entry + 4 + 8)};
        if (t.offset + t.length > m_bytes.size())
            return std::nullopt;
        return t;
    }

    // Renames the table's tag so that no reader finds the table any more.
    void hideTable(const char *tag)
    {
        const qsizetype entry = directoryEntry(tag);
        if (entry >= 0)
            m_bytes[entry] = 'x';
    }

    // Puts a new table in place of the old one: appended to the file, the
    // directory pointing at it.
    void replaceTable(const char *tag, const QByteArray &table)
    {
        const qsizetype entry = directoryEntry(tag);
        if (entry < 0)
            return;
        m_bytes.append(QByteArray((4 - m_bytes.size() % 4) % 4, '\0'));
        const qsizetype offset = m_bytes.size();
        m_bytes.append(table);
        m_bytes.append(QByteArray((4 - table.size() % 4) % 4, '\0'));
        quint32 sum = 0;
        for (qsizetype i = offset; i < m_bytes.size(); i += 4)
            sum += u32(i);
        setU32(entry + 4, sum);
        setU32(entry + 8, quint32(offset));
        setU32(entry + 12, quint32(table.size()));
    }

    quint16 u16(qsizetype at) const { return quint16(bigEndian(m_bytes, at, 2)); }
    void setU16(qsizetype at, quint16 value) { setBigEndian(at, value, 2); }

private:
    quint32 u32(qsizetype at) const { return bigEndian(m_bytes, at, 4); }
    void setU32(qsizetype at, quint32 value) { setBigEndian(at, value, 4); }
    void setBigEndian(qsizetype at, quint32 value, int size)
    {
        if (at < 0 || at + size > m_bytes.size())
            return;
        for (int i = size - 1; i >= 0; --i, value >>= 8)
            m_bytes[at + i] = char(value & 0xff);
    }

    qsizetype directoryEntry(const char *tag) const
    {
        if (m_bytes.size() < 12)
            return -1;
        const int tables = u16(4);
        for (int i = 0; i < tables; ++i) {
            const qsizetype entry = 12 + 16 * qsizetype(i);
            if (entry + 16 > m_bytes.size())
                return -1;
            if (m_bytes.mid(entry, 4) == QByteArray(tag, 4))
                return entry;
        }
        return -1;
    }

    QByteArray m_bytes;
};

// Offsets into the tables, as the OpenType format defines them.
constexpr qsizetype HeadUnitsPerEm = 18;
constexpr qsizetype HheaAscender = 4;
constexpr qsizetype HheaDescender = 6;
constexpr qsizetype HheaLineGap = 8;
constexpr qsizetype Os2WeightClass = 4;
constexpr qsizetype Os2WidthClass = 6;
constexpr qsizetype Os2Selection = 62;
constexpr qsizetype Os2WinAscent = 74;
constexpr qsizetype Os2WinDescent = 76;
constexpr quint16 UseTypoMetrics = 1 << 7;
constexpr quint16 NormalWidth = 5;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives a face the line Windows gives Tahoma at 8 points (11 pixels): an
// ascent of 11 and a descent of 2 pixels, 13 pixels a line, with nothing
// between lines.
//
// Windows reads the usWinAscent and usWinDescent fields and rounds them to
// whole pixels. Wine's Tahoma asks for its smaller typographic metrics
// instead (an ascent of 9 pixels, so the dots of Ö fall outside the line),
// its embedded bitmaps bring their own metrics at 11 pixels (10 a line), and
// Qt lays lines out with unrounded metrics, so Tahoma's 2.27-pixel descent
// would make them 14 pixels apart. So: no bitmaps (Qt draws anti-aliased
// outlines anyway), no typographic metrics, and Windows' rounded figures
// written back as the face's own: an ascent of one em and a descent of two
// elevenths of it.
bool setWindowsLineMetrics(SfntFile &file)
{
    const auto head = file.table("head");
    const auto hhea = file.table("hhea");
    const auto os2 = file.table("OS/2");
    if (!head || head->length < HeadUnitsPerEm + 2 || !hhea || hhea->length < HheaLineGap + 2 ||
        !os2 || os2->length < Os2WinDescent + 2)
        return false;
    const quint16 em = file.u16(head->offset + HeadUnitsPerEm);
    const quint16 ascent = em;
    const quint16 descent = quint16(em * 2 / 11);
    file.setU16(hhea->offset + HheaAscender, ascent);
    file.setU16(hhea->offset + HheaDescender, quint16(-qint16(descent)));
    file.setU16(hhea->offset + HheaLineGap, 0);
    file.setU16(os2->offset + Os2WinAscent, ascent);
    file.setU16(os2->offset + Os2WinDescent, descent);
    file.setU16(os2->offset + Os2Selection, file.u16(os2->offset + Os2Selection) & ~UseTypoMetrics);
    for (const char *bitmaps : {"EBLC", "EBDT", "BDF "})
        file.hideTable(bitmaps);
    return true;
}

QByteArray asTahoma(const QByteArray &tahoma)
{
    SfntFile file(tahoma);
    return setWindowsLineMetrics(file) ? file.bytes() : QByteArray();
}

// A name table (format 0) with the family and style names replaced; other
// records, such as the copyright and the licence, are kept.
QByteArray renamed(const QByteArray &table, const QString &family, const QString &style)
{
    struct Record
    {
        quint16 platform, encoding, language, nameId;
        QByteArray text;
    };
    const auto u16 = [&](qsizetype at) { return quint16(bigEndian(table, at, 2)); };
    std::vector<Record> records;
    if (table.size() >= 6) {
        const int count = u16(2);
        const qsizetype strings = u16(4);
        for (int i = 0; i < count && 6 + 12 * (i + 1) <= table.size(); ++i) {
            const qsizetype at = 6 + 12 * qsizetype(i);
            const Record r{u16(at), u16(at + 2), u16(at + 4), u16(at + 6),
                           table.mid(strings + u16(at + 10), u16(at + 8))};
            // Family, style, unique, full and PostScript names, typographic family and style.
            if (!QList<quint16>{1, 2, 3, 4, 6, 16, 17}.contains(r.nameId))
                records.push_back(r);
        }
    }
    const QString full = family + QLatin1Char(' ') + style;
    const QString postScript = family + QLatin1Char('-') + style;
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, style}, {3, full}, {4, full}, {6, postScript}};
    for (const auto &[nameId, text] : names) {
        QByteArray utf16BigEndian;
        for (const QChar c : text) {
            utf16BigEndian.append(char(c.unicode() >> 8));
            utf16BigEndian.append(char(c.unicode() & 0xff));
        }
        records.push_back({3, 1, 0x0409, nameId, utf16BigEndian}); // Windows, Unicode, US English
    }
    std::sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId) <
               std::tie(b.platform, b.encoding, b.language, b.nameId);
    });

    QByteArray out;
    const auto put = [&out](quint16 value) {
        out.append(char(value >> 8));
        out.append(char(value & 0xff));
    };
    put(0);
    put(quint16(records.size()));
    put(quint16(6 + 12 * records.size()));
    QByteArray strings;
    for (const Record &r : records) {
        for (quint16 v : {r.platform, r.encoding, r.language, r.nameId, quint16(r.text.size()),
                          quint16(strings.size())})
            put(v);
        strings.append(r.text);
    }
    return out + strings;
}

// The bold face for Tahoma. The outlines of Wine's tahomabd.ttf are its
// regular ones set wider apart, so its bold reads as regular; only its
// embedded bitmaps are bold, and Qt draws those only without anti-aliasing.
// DejaVu Sans Condensed Bold is a real bold of the same humanist design
// (Verdana's family, of which Tahoma is the narrow member) and sets the
// window's captions within a pixel or two of Tahoma Bold's widths at 8
// points. It is registered as Tahoma's bold, at normal width and with
// Tahoma's line, so every window that asks for Tahoma bold gets it.
QByteArray asTahomaBold(const QByteArray &bold)
{
    SfntFile file(bold);
    const auto name = file.table("name");
    const auto os2 = file.table("OS/2");
    if (!name || !os2 || os2->length < Os2WidthClass + 2 ||
        file.u16(os2->offset + Os2WeightClass) < 700 || !setWindowsLineMetrics(file))
        return {};
    file.setU16(os2->offset + Os2WidthClass, NormalWidth);
    file.replaceTable("name", renamed(bold.mid(name->offset, name->length),
                                      QStringLiteral("Tahoma"), QStringLiteral("Bold")));
    return file.bytes();
}

} // namespace

void loadFonts()
{
    // Wine's Tahoma is installed outside the folders fontconfig searches, so
    // a Tahoma that fontconfig knows is a system's own and is left alone.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
        const QByteArray tahoma = readFile(wineFonts.filePath(QStringLiteral("tahoma.ttf")));
        if (!tahoma.isEmpty())
            QFontDatabase::addApplicationFontFromData(asTahoma(tahoma));

        const QByteArray bold = asTahomaBold(readFile(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf")));
        if (!bold.isEmpty())
            QFontDatabase::addApplicationFontFromData(bold);
        else if (const QByteArray wineBold =
                     readFile(wineFonts.filePath(QStringLiteral("tahomabd.ttf")));
                 !wineBold.isEmpty())
            QFontDatabase::addApplicationFontFromData(asTahoma(wineBold));
    }
    // Liberation Sans Narrow has Arial Narrow's metrics; fontconfig usually
    // aliases it, and this covers systems where it does not.
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"),
                              QStringLiteral("Liberation Sans Narrow"));

    // Every window's text, the drop-down menus included, is Tahoma 8 points
    // unless a form says otherwise; menus are windows of their own and would
    // otherwise take the desktop's font.
    const QFont tahoma(QStringLiteral("Tahoma"), 8);
    QApplication::setFont(tahoma);
    QApplication::setFont(tahoma, "QMenu");
    QApplication::setFont(tahoma, "QMenuBar");
}
