// SPDX-License-Identifier: MIT
#include "CaptionGroup.h"
#include "PanelCaption.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The tests expect this band height whatever the group's own: groups 129 and 161 high both give
// 23.
constexpr int BandHeight = 23;

using testSupport::child;

// The parts the controls create have no names: the band is the group's own
// caption panel, the label the band's own label.
TPanelCaption *bandOf(TCaptionGroup &group)
{
    // With no object name to go by, type and the direct-child limit pick the band, so a caption
    // panel nested deeper in the group is not mistaken for it.
    return child<TPanelCaption>(group, {}, Qt::FindDirectChildrenOnly);
}

QLabel *labelOf(TPanelCaption *band)
{
    return child<QLabel>(band, {}, Qt::FindDirectChildrenOnly);
}

} // namespace

// Each test builds its own group or band, so no state passes between rows. The checks read child
// geometry, label text or grabbed pixels, because what matters is the result on screen and not
// just the stored properties.
class TestCaptionGroup : public QObject
{
    Q_OBJECT
private slots:
    void bandFollowsTheGroupsWidth_data();
    void bandFollowsTheGroupsWidth();
    void labelShowsCaptionText_data();
    void labelShowsCaptionText();
    void captionIsPlainText_data();
    void captionIsPlainText();
    void bandDropsAnyFrame();
    void bandColoursComeFromThePalette();
    void accessKeyFocusesFocusControl();
};

void TestCaptionGroup::bandFollowsTheGroupsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hidden"); // resized while hidden, then shown

    QTest::newRow("wider") << 900 << false;
    QTest::newRow("narrower") << 300 << false;
    QTest::newRow("wider while hidden") << 800 << true;
}

// The group starts 657 wide and is then resized once. The band must follow the new width and keep
// its height, although the group's height changes too.
void TestCaptionGroup::bandFollowsTheGroupsWidth()
{
    QFETCH(int, width);
    QFETCH(bool, hidden);

    TCaptionGroup group;
    group.setCaptionText("Information");
    group.resize(657, 129);
    group.show();
    TPanelCaption *band = bandOf(group);
    QVERIFY(band);
    // Compared straight after show() without waiting for events, so the band must already be laid
    // out by then.
    QCOMPARE(band->geometry(), QRect(0, 0, 657, BandHeight));

    // Qt holds back the resize event of a hidden widget until it is shown. This path proves that
    // the band catches up at show() and does not keep the old 657.
    if (hidden)
        group.hide();
    group.resize(width, 161);
    if (hidden)
        group.show();
    QCOMPARE(band->geometry(), QRect(0, 0, width, BandHeight));

    QLabel *label = labelOf(band);
    QCOMPARE(label->x(), 4);
    // Centred with whole-number halves: 23 / 2 is 11, so a label 15 high would stand at 11 - 7 =
    // 4.
    QCOMPARE(label->y(), BandHeight / 2 - label->height() / 2);
    QVERIFY(group.title().isEmpty());
}

void TestCaptionGroup::labelShowsCaptionText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "Information"
                           << "Information";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("access key") << "&Testa"
                                << "Testa";
    QTest::newRow("doubled ampersand") << "Resultat && slutsats"
                                       << "Resultat & slutsats";
}

// The caption is set once before show() and replaced afterwards, so the rows test a change on a
// visible group, including the change from a text to an empty one.
void TestCaptionGroup::labelShowsCaptionText()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);

    TCaptionGroup group;
    group.resize(400, 100);
    group.setCaptionText("Testa");
    group.show();
    group.setCaptionText(caption);

    TPanelCaption *band = bandOf(group);
    // The property gives back the caption as it was set, ampersands included; the label's text is
    // where "&Testa" has become "Testa".
    QCOMPARE(band->CaptionText(), caption);
    QVERIFY(band->isVisible()); // an empty caption still leaves the dark strip
    QLabel *label = labelOf(band);
    QCOMPARE(label->isVisible(), !caption.isEmpty());
    if (!caption.isEmpty())
        QCOMPARE(label->text(), shown);
}

void TestCaptionGroup::captionIsPlainText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("withFocusControl");
    QTest::addColumn<QString>("shown");

    QTest::newRow("italic markup") << "<i>x</i>" << false << "<i>x</i>";
    QTest::newRow("bold markup with access key") << "<b>&Testa</b>" << true << "<b>Testa</b>";
    QTest::newRow("entity") << "A &&amp; B" << false << "A &amp; B";
}

// A caption is shown character by character. Read as rich text, "<i>x</i>" would draw a lone x,
// far narrower than its eight characters, and the width check would fail.
void TestCaptionGroup::captionIsPlainText()
{
    QFETCH(QString, caption);
    QFETCH(bool, withFocusControl);
    QFETCH(QString, shown);

    QWidget window;
    auto *band = new TPanelCaption(&window);
    band->resize(400, BandHeight);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 40);
    // With a focus control the access-key mark has a target, and it must still be missing from the
    // drawn text.
    if (withFocusControl)
        band->setFocusControl(edit);
    band->setCaptionText(caption);
    window.resize(400, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The white text on the band is as wide as the characters themselves,
    // markup included.
    const QImage image = band->grab().toImage();
    // Starts as an empty span. If no white pixel is found, the width comes out as -1 - 400 + 1 =
    // -400 and the comparison fails.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Near-white pixels count as text; the fainter smoothed edges do not, which is one
            // reason for the tolerance of two pixels below.
            if (qGray(image.pixel(x, y)) > 230) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    const int inkWidth = right - left + 1;
    const int textWidth = QFontMetrics(labelOf(band)->font()).tightBoundingRect(shown).width();
    QVERIFY2(qAbs(inkWidth - textWidth) <= 2,
             qPrintable(QStringLiteral("ink %1 px, text %2 px").arg(inkWidth).arg(textWidth)));
}

void TestCaptionGroup::bandDropsAnyFrame()
{
    // Set before the band is shown, as a form would.
    TPanelCaption band;
    band.setFrameStyle(QFrame::Box | QFrame::Raised);
    band.setLineWidth(3);
    band.setMidLineWidth(2);
    band.resize(300, BandHeight);
    band.show();
    QCOMPARE(band.frameStyle(), QFrame::NoFrame | QFrame::Plain);
    QCOMPARE(band.lineWidth(), 0);
    QCOMPARE(band.midLineWidth(), 0);
    QCOMPARE(band.contentsRect(), band.rect());

    // Set on the band of a visible group: gone at the next layout.
    TCaptionGroup group;
    group.resize(300, 100);
    group.show();
    TPanelCaption *inner = bandOf(group);
    inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    inner->setLineWidth(2);
    // The width has to change here: resizing to the same size would send no resize event and so
    // bring on no layout.
    group.resize(350, 100);
    QCOMPARE(inner->frameStyle(), QFrame::NoFrame | QFrame::Plain);
    QCOMPARE(inner->contentsRect(), inner->rect());
}

void TestCaptionGroup::bandColoursComeFromThePalette()
{
    // An unusual colour, so that a match can hardly come from the style's default palette.
    const QColor shadow(18, 52, 86);
    TCaptionGroup group;
    QPalette palette = group.palette();
    palette.setColor(QPalette::Dark, shadow);
    group.setPalette(palette);
    group.setCaptionText("Information");
    group.resize(400, 100);
    group.show();

    TPanelCaption *band = bandOf(group);
    const QImage image = band->grab().toImage();
    // Two opposite corners are sampled, clear of the label, which starts four pixels in.
    QCOMPARE(image.pixelColor(1, 1), shadow);
    QCOMPARE(image.pixelColor(image.width() - 2, BandHeight - 2), shadow);

    const QRect text = labelOf(band)->geometry();
    // One fully white pixel is enough, since smoothing may leave most of the text in mixed shades.
    int white = 0;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x)
            white += image.pixelColor(x, y) == Qt::white;
    }
    QVERIFY(white > 0);
}

void TestCaptionGroup::accessKeyFocusesFocusControl()
{
    QWidget window;
    auto *band = new TPanelCaption(&window);
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(&window);
    band->setGeometry(0, 0, 300, BandHeight);
    edit->move(0, 40);
    button->move(0, 80);
    band->setCaptionText("&Testa");
    band->setFocusControl(edit);
    QCOMPARE(band->FocusControl(), edit);

    window.show();
    window.activateWindow();
    // Focus starts on the button, so the edit can only gain it through the access key. Waiting
    // first matters because the window becomes active asynchronously and shortcuts need an active
    // window.
    button->setFocus();
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(edit->hasFocus());
}

QTEST_MAIN(TestCaptionGroup)
#include "tst_captiongroup.moc"
