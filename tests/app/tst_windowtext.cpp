// SPDX-License-Identifier: MIT
// What a person reads in the windows, checked from their pixels with the
// program's own fonts: Swedish capitals whole, lines that keep apart, bold
// that is bold, and the problem text on its group's own colour. Runs on the
// offscreen platform and again on an X server (xcb under Xvfb).
#include "Application.h"
#include "InternalFunctionInputWin.h"
#include "ResultTexts.h"
#include "Scenario.h"
#include "TestSupport.h"
#include "aboutWin.h"
#include "main.h"
#include "message.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <memory>

using testSupport::child;

namespace {

// What the window shows inside `widget`, as it is composed on the window.
QImage shown(QWidget *widget)
{
    QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// How much of the text colour a pixel carries, from 0 (background) to 1.
class Ink
{
public:
    Ink(QColor text, QColor background) : m_text(qGray(text.rgb())), m_back(qGray(background.rgb()))
    {}
    double operator()(QRgb pixel) const
    {
        return double(qGray(pixel) - m_back) / (m_text - m_back);
    }
    bool at(const QImage &image, int x, int y) const { return (*this)(image.pixel(x, y)) >= 0.5; }

private:
    int m_text;
    int m_back;
};

int inkInRow(const QImage &image, const Ink &ink, int y, int from = 0, int to = -1)
{
    int count = 0;
    for (int x = from; x < (to < 0 ? image.width() : to); ++x)
        count += ink.at(image, x, y);
    return count;
}

// Lines of text found in an image: each a band of rows with ink (the dots
// of a capital may stand one blank row above it), with the row under its
// last full-height row as its baseline (descenders are light). A line cut
// off by the bottom edge is left out.
struct TextLine
{
    int top;
    int bottom;
    int baseline;
};

QList<TextLine> textLines(const QImage &image, const Ink &ink)
{
    QList<TextLine> lines;
    int y = 0;
    while (y < image.height()) {
        if (!inkInRow(image, ink, y)) {
            ++y;
            continue;
        }
        TextLine line{y, y, y};
        int most = 0;
        for (; y < image.height() &&
               (inkInRow(image, ink, y) || (y + 1 < image.height() && inkInRow(image, ink, y + 1)));
             ++y)
            most = qMax(most, inkInRow(image, ink, y));
        line.bottom = y - 1;
        if (y == image.height())
            break;
        for (int row = line.top; row <= line.bottom; ++row)
            if (inkInRow(image, ink, row) * 3 >= most)
                line.baseline = row + 1;
        lines.append(line);
    }
    return lines;
}

QString lineList(const QList<TextLine> &lines)
{
    QStringList parts;
    for (const TextLine &l : lines)
        parts << QStringLiteral("%1-%2 (base %3)").arg(l.top).arg(l.bottom).arg(l.baseline);
    return parts.join(QStringLiteral(", "));
}

void setResults()
{
    startUp();
    Repetitions[0] = Repetitions[1] = 10;
    Wins[0] = 3;
    Wins[1] = 7;
    WinProbability[0] = 0.3L;
    WinProbability[1] = 0.7L;
}

} // namespace

class TestWindowText : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void capitalKeepsItsDots_data();
    void capitalKeepsItsDots();
    void linesKeepApart_data();
    void linesKeepApart();
    void boldIsBold_data();
    void boldIsBold();
    void problemTextOnItsGroup();
    void menusShareTheMenuBarFont();

private:
    QWidget *open(const QString &window);

    std::unique_ptr<TmainFrm> m_main;
    std::unique_ptr<QDialog> m_dialog;
};

void TestWindowText::init()
{
    setResults();
    m_main = std::make_unique<TmainFrm>();
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void TestWindowText::cleanup()
{
    m_dialog.reset();
    m_main.reset();
}

// Shows one of the windows as the program fills it in; "main" is the main
// window, "summary <kind>" and "results" the message dialog with those texts.
QWidget *TestWindowText::open(const QString &window)
{
    if (window == QLatin1String("main"))
        return m_main.get();
    if (window == QLatin1String("count")) {
        auto count = std::make_unique<TInternalFunctionInput>(m_main.get());
        count->setQuestion(QStringLiteral("Ange antalet repetitioner av scenariot. Högre antal "
                                          "ger säkrare resultat. 10000000 rekommenderas."));
        count->setProposal(QStringLiteral("10000000"));
        m_dialog = std::move(count);
    } else if (window == QLatin1String("about")) {
        m_dialog = std::make_unique<Tabout>(m_main.get());
    } else {
        auto message = std::make_unique<TmessageFrm>(m_main.get());
        if (window == QLatin1String("results"))
            message->setMessage(resultsAndConclusion());
        else
            message->setMessage(scenarioSummary(window.endsWith(u'1') ? 1 : 0));
        m_dialog = std::move(message);
    }
    m_dialog->show();
    if (!QTest::qWaitForWindowExposed(m_dialog.get()))
        qWarning("%s not exposed", qPrintable(window));
    return m_dialog.get();
}

void TestWindowText::capitalKeepsItsDots_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("before"); // the first line's text up to the Ö

    QTest::newRow("summary of keeping") << "summary 0"
                                        << "EJ D";
    QTest::newRow("summary of switching") << "summary 1"
                                          << "D";
    QTest::newRow("results") << "results"
                             << "EJ D";
}

void TestWindowText::capitalKeepsItsDots()
{
    QFETCH(QString, window);
    QFETCH(QString, before);

    auto *label = child<QLabel>(open(window), "I");
    QVERIFY(label->text().startsWith(before + QStringLiteral("ÖRRBYTE\r\n")));
    const QImage image = shown(label);
    const Ink ink(label->palette().color(QPalette::WindowText),
                  label->palette().color(QPalette::Window));
    const QFontMetrics metrics(label->font());
    const int left = label->contentsRect().left() + label->margin();
    const int dLeft = left + metrics.horizontalAdvance(before.chopped(1));
    const int oLeft = left + metrics.horizontalAdvance(before);
    const int oRight = oLeft + metrics.horizontalAdvance(QStringLiteral("Ö"));

    // The top of the capitals, from the D before the Ö.
    int capTop = 0;
    while (capTop < image.height() && !inkInRow(image, ink, capTop, dLeft, oLeft))
        ++capTop;
    QVERIFY2(capTop < image.height(), "no D drawn");

    QVERIFY2(inkInRow(image, ink, 0, oLeft, oRight) == 0,
             "the Ö reaches the label's top edge, where it is cut off");
    int dots = 0;
    for (int y = 0; y < capTop; ++y)
        dots += inkInRow(image, ink, y, oLeft, oRight);
    QVERIFY2(dots >= 2, qPrintable(QStringLiteral("no dots above the capitals' top at row %1 over "
                                                  "columns %2-%3")
                                       .arg(capTop)
                                       .arg(oLeft)
                                       .arg(oRight)));
}

void TestWindowText::linesKeepApart_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text"); // the widget that shows the text
    QTest::addColumn<int>("lines");    // at least this many lines are seen

    QTest::newRow("summary") << "summary 0"
                             << "I" << 4;
    QTest::newRow("results") << "results"
                             << "I" << 9;
    QTest::newRow("count question, wrapped") << "count"
                                             << "Q" << 2;
    QTest::newRow("problem statement, wrapped") << "main"
                                                << "reInfo" << 4;
    QTest::newRow("about notice, wrapped") << "about"
                                           << "copyinfo" << 5;
}

void TestWindowText::linesKeepApart()
{
    QFETCH(QString, window);
    QFETCH(QString, text);
    QFETCH(int, lines);

    QWidget *shownText = child(open(window), qPrintable(text));
    if (auto *edit = qobject_cast<QAbstractScrollArea *>(shownText))
        shownText = edit->viewport();
    const QImage image = shown(shownText);
    const Ink ink(shownText->palette().color(QPalette::Text), QColor(0xff, 0xff, 0xff));
    const Ink inkOnWindow(shownText->palette().color(QPalette::WindowText),
                          shownText->palette().color(QPalette::Window));
    const bool onWindow = qobject_cast<QLabel *>(shownText) || text == QLatin1String("reInfo");
    const QList<TextLine> found = textLines(image, onWindow ? inkOnWindow : ink);

    QVERIFY2(found.size() >= lines, qPrintable(lineList(found)));
    for (qsizetype i = 0; i < found.size(); ++i) {
        // One line's ink never spans more than a line: taller, two lines touch.
        QVERIFY2(found[i].bottom - found[i].top < 13, qPrintable(lineList(found)));
        if (i > 0)
            QVERIFY2(found[i].baseline - found[i - 1].baseline >= 13, qPrintable(lineList(found)));
    }
}

void TestWindowText::boldIsBold_data()
{
    QTest::addColumn<QString>("group"); // a caption group, or empty for a step number
    QTest::addColumn<QString>("label"); // the step number's label
    QTest::addColumn<QString>("caption");

    QTest::newRow("Information") << "cgInfo"
                                 << ""
                                 << "Information";
    QTest::newRow("Testa") << "cgControls"
                           << ""
                           << "Testa";
    QTest::newRow("1)") << ""
                        << "lblNum1"
                        << "1)";
    QTest::newRow("2)") << ""
                        << "lblNum2"
                        << "2)";
}

void TestWindowText::boldIsBold()
{
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(QString, caption);

    QLabel *shownCaption = nullptr;
    QColor background;
    if (!group.isEmpty()) {
        for (auto *l : child(m_main.get(), qPrintable(group))->findChildren<QLabel *>())
            if (l->text() == caption)
                shownCaption = l;
        QVERIFY2(shownCaption, "no caption label");
        background = shownCaption->parentWidget()->palette().color(QPalette::Dark);
    } else {
        shownCaption = child<QLabel>(m_main.get(), qPrintable(label));
        background = shownCaption->palette().color(QPalette::Window);
    }
    QCOMPARE(shownCaption->text(), caption);
    const QImage image = shown(shownCaption);
    const Ink ink(shownCaption->palette().color(QPalette::WindowText), background);

    // The first letter's stem, half way down the capitals and figures.
    int top = 0;
    while (top < image.height() && !inkInRow(image, ink, top))
        ++top;
    QVERIFY2(top < image.height(), "no caption drawn");
    const QFontMetrics metrics(shownCaption->font());
    const int row = top + metrics.capHeight() / 2;
    int x = 0;
    while (x < image.width() && !ink.at(image, x, row))
        ++x;
    int width = 0;
    while (x + width < image.width() && ink.at(image, x + width, row))
        ++width;
    QVERIFY2(width >= 2,
             qPrintable(QStringLiteral("stem %1 px wide at row %2").arg(width).arg(row)));
}

void TestWindowText::problemTextOnItsGroup()
{
    // The problem text has neither a box nor a colour of its own: every
    // pixel of its edge where no text is drawn is the group's colour just
    // outside it.
    auto *info = child<QTextEdit>(m_main.get(), "reInfo");
    QWidget *group = info->parentWidget();
    const QImage image = shown(group);
    const QRect area = info->geometry();
    const QRgb groupColour = image.pixel(area.left() - 2, area.center().y());
    QCOMPARE(image.pixel(area.left() - 2, area.top() + 2), groupColour);
    for (const QPoint &p :
         {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight(),
          QPoint(area.center().x(), area.bottom()), QPoint(area.center().x(), area.top())}) {
        QVERIFY2(image.pixel(p) == groupColour,
                 qPrintable(QStringLiteral("(%1,%2) is %3, the group %4")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(QColor(image.pixel(p)).name(), QColor(groupColour).name())));
    }
}

void TestWindowText::menusShareTheMenuBarFont()
{
    auto *menu = child<QMenu>(m_main.get(), "mnuTest");
    auto *bar = m_main->menuBar();
    QCOMPARE(QFontInfo(menu->font()).family(), QFontInfo(bar->font()).family());
    QCOMPARE(QFontInfo(menu->font()).pixelSize(), QFontInfo(bar->font()).pixelSize());
    // The family's name, without the foundry Qt adds where two make it up.
    QCOMPARE(QFontInfo(bar->font()).family().section(QStringLiteral(" ["), 0, 0),
             QStringLiteral("Tahoma"));
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestWindowText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowtext.moc"
