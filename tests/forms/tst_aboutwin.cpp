// SPDX-License-Identifier: MIT
#include "Fonts.h"
#include "TestSupport.h"
#include "aboutWin.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using testSupport::child;
using testSupport::DialogScript;
using testSupport::leaveAndComeBack;

// Checks the about dialog, Tabout, against fixed expectations: its texts, pixel positions, fonts,
// colours, size, focus and the ways to close it. The program's fonts are loaded once before the
// first test, since the checks on text width and appearance depend on them. After that each test
// builds a dialog of its own and looks its widgets up by object name through child(), so no test
// relies on another and renaming a widget breaks its lookup. Closing is tested in a real modal
// exec(), with a DialogScript acting as the user from inside the dialog's event loop.
class TestAboutWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void texts();
    void geometry_data();
    void geometry();
    void fonts_data();
    void fonts();
    void colours_data();
    void colours();
    void fixedAndCentred();
    void focusStaysOnOk();
    void closing_data();
    void closing();
};

void TestAboutWin::initTestCase()
{
    // The fonts the program itself loads; fontconfig would otherwise
    // substitute a wider face for Tahoma.
    loadFonts();
}

void TestAboutWin::texts()
{
    // Never shown in this test, so whatever is compared has to be in place once the constructor
    // returns.
    const Tabout dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("about"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Om Chansmatika"));
    QCOMPARE(child<QLabel>(dlg, "Label1")->text(), QStringLiteral("Chansmatika"));
    QCOMPARE(child<QLabel>(dlg, "logo")->text(), QStringLiteral("P()"));
    QCOMPARE(child<QLabel>(dlg, "Label3")->text(), QStringLiteral("Version:"));
    QCOMPARE(child<QPushButton>(dlg, "ok")->text(), QStringLiteral("OK"));

    // The version is filled in at creation, before the dialog is shown, and
    // its label grows to fit it.
    const auto *ver = child<QLabel>(dlg, "ver");
    // The expected version is spelled out here and has to follow when the dialog's version
    // changes.
    QCOMPARE(ver->text(), QStringLiteral("1.0.0.0"));
    QCOMPARE(ver->pos(), QPoint(160, 65));
    // The size depends on the font and the text, so it is compared with the size hint. That is why
    // ver has no row in geometry_data().
    QCOMPARE(ver->size(), ver->sizeHint());

    // One line of attribution and a notice that names the program and its licence.
    const auto *label2 = child<QLabel>(dlg, "Label2");
    // The wording is left open. Only the form is held: not blank, no line break and no wrapping,
    // which together keep it on one line.
    QVERIFY(!label2->text().trimmed().isEmpty());
    QVERIFY(!label2->text().contains(QLatin1Char('\n')));
    QVERIFY(!label2->wordWrap());
    const QString notice = child<QPlainTextEdit>(dlg, "copyinfo")->toPlainText();
    QVERIFY(notice.contains(QStringLiteral("Chansmatika")));
    QVERIFY(notice.contains(QStringLiteral("MIT-licensen")));
}

void TestAboutWin::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // Position and size in pixels, relative to the parent named in the row.
    QTest::addColumn<QRect>("rect");

    QTest::newRow("Panel1") << "Panel1"
                            << "about" << QRect(0, 0, 373, 261);
    // Starts where Panel2 ends, and together they span the dialog: 73 + 300 = 373.
    QTest::newRow("Shape1") << "Shape1"
                            << "Panel1" << QRect(73, 0, 300, 261);
    QTest::newRow("Label1") << "Label1"
                            << "Panel1" << QRect(88, 8, 145, 18);
    QTest::newRow("Label2") << "Label2"
                            << "Panel1" << QRect(88, 33, 177, 13);
    QTest::newRow("Panel2") << "Panel2"
                            << "Panel1" << QRect(0, 0, 73, 261);
    // Lies over the strip of Panel2 but is a child of Panel1, so the two are siblings and their
    // stacking order decides whether the glyph shows. The pixel count in colours() covers that.
    QTest::newRow("logo") << "logo"
                          << "Panel1" << QRect(15, 8, 32, 33);
    QTest::newRow("Label3") << "Label3"
                            << "Panel1" << QRect(104, 65, 39, 13);
    QTest::newRow("copyinfo") << "copyinfo"
                              << "Panel1" << QRect(88, 104, 273, 107);
    // Ends at 288 + 73 = 361, flush with the notice above it, 88 + 273 = 361.
    QTest::newRow("ok") << "ok"
                        << "Panel1" << QRect(288, 225, 73, 25);
}

void TestAboutWin::geometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);

    Tabout dlg;
    dlg.show();
    // Geometry is read only once the window is on screen, so changes made while showing it are
    // included.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const auto *w = child(dlg, name);
    // The rectangle means nothing without the right parent, so that is checked first.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), rect);
    QVERIFY(w->isVisible());
}

void TestAboutWin::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize"); // -1: sized in points instead
    // QFont reports -1 for the unit that was not used, so each row has -1 in exactly one of the
    // two size columns.
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Label1") << "Label1"
                            << "Verdana" << 16 << -1 << true;
    QTest::newRow("logo") << "logo"
                          << "Arial Narrow" << 29 << -1 << false;
    QTest::newRow("Label2") << "Label2"
                            << "Tahoma" << -1 << 8 << false;
    QTest::newRow("Label3") << "Label3"
                            << "Tahoma" << -1 << 8 << false;
    QTest::newRow("ver") << "ver"
                         << "Tahoma" << -1 << 8 << false;
    QTest::newRow("copyinfo") << "copyinfo"
                              << "Tahoma" << -1 << 8 << false;
    QTest::newRow("ok") << "ok"
                        << "Tahoma" << -1 << 8 << false;
}

void TestAboutWin::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    const Tabout dlg;
    const auto *w = child(dlg, name);
    const QFont f = w->font();
    // family() gives the name asked for, not the face found, so this holds even where the font is
    // missing. QFontInfo in the message below tells which face was really used.
    QCOMPARE(f.family(), family);
    QCOMPARE(f.pixelSize(), pixelSize);
    QCOMPARE(f.pointSize(), pointSize);
    QCOMPARE(f.bold(), bold);

    // Labels draw one line clipped at their right edge: whatever face the
    // font falls back to, the text must fit.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        QVERIFY2(QFontMetrics(f).horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(QFontInfo(f).family()));
}

void TestAboutWin::colours_data()
{
    QTest::addColumn<QColor>("highlight"); // invalid: leave the style's colours

    QTest::newRow("style's highlight") << QColor();
    QTest::newRow("user's highlight") << QColor(200, 30, 40);
}

void TestAboutWin::colours()
{
    QFETCH(QColor, highlight);

    Tabout dlg;
    if (highlight.isValid()) {
        // Changing a copy of the dialog's palette leaves the other roles as the style set them.
        QPalette palette = dlg.palette();
        palette.setColor(QPalette::Highlight, highlight);
        dlg.setPalette(palette);
    } else {
        // The row without a colour takes its expectation from the dialog itself, so the test works
        // with any style.
        highlight = dlg.palette().color(QPalette::Highlight);
    }
    // grab() renders the dialog without showing it. The size check also requires a device pixel
    // ratio of 1, which makes the pixel coordinates below equal widget coordinates.
    const QImage image = dlg.grab().toImage();
    QCOMPARE(image.size(), QSize(373, 261));

    // The badge strip is exactly 73 pixels wide, white to its right.
    QCOMPARE(image.pixelColor(72, 200), highlight);
    // Near the bottom of the strip, well below the logo, to see that the colour runs all the way
    // down.
    QCOMPARE(image.pixelColor(36, 255), highlight);
    // The strip covers columns 0 to 72, so 73 is the first white one.
    QCOMPARE(image.pixelColor(73, 200), QColor(Qt::white));
    QCOMPARE(image.pixelColor(200, 90), QColor(Qt::white));
    // The outermost corner is white too, so no frame is drawn around the panel there.
    QCOMPARE(image.pixelColor(372, 0), QColor(Qt::white));
    QCOMPARE(child<QPlainTextEdit>(dlg, "copyinfo")->palette().color(QPalette::Base),
             QColor(Qt::white));

    // The white glyph lies on the strip, above it.
    int white = 0;
    // The ranges are the logo's rectangle from geometry_data(), 32 by 33 pixels.
    for (int y = 8; y < 41; ++y)
        for (int x = 15; x < 47; ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white);
    // Only pure white counts, so antialiased edges drop out. With the strip on top of the logo,
    // the highlight colour would fill the area and the count would be 0.
    QVERIFY2(white > 40, qPrintable(QString::number(white)));
}

void TestAboutWin::fixedAndCentred()
{
    Tabout dlg;
    // Equal minimum and maximum sizes are what make the dialog fixed; the resize below is then
    // clamped back to 373 by 261.
    QCOMPARE(dlg.minimumSize(), QSize(373, 261));
    QCOMPARE(dlg.maximumSize(), QSize(373, 261));
    const Qt::WindowFlags flags = dlg.windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!dlg.isSizeGripEnabled());

    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(500, 400);
    QCOMPARE(dlg.size(), QSize(373, 261));

    // The frame, title bar included, is what gets centred, and it is known only after the window
    // is shown. Centres are rounded to whole pixels, hence the small tolerance.
    const QPoint offset = dlg.frameGeometry().center() - dlg.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestAboutWin::focusStaysOnOk()
{
    Tabout dlg;
    auto *ok = child<QPushButton>(dlg, "ok");
    auto *copyinfo = child<QPlainTextEdit>(dlg, "copyinfo");
    dlg.show();
    // Waits for activation and not just exposure, because focusWidget() is null while no window of
    // the program is active.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), ok);

    // The notice is no tab stop: Tab and Shift+Tab keep the focus on OK.
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    // Qt::Key_Backtab is the key Qt delivers for Shift+Tab.
    QTest::keyClick(ok, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), ok);

    // It can be clicked into, to select and copy; coming back to the
    // window puts the focus on OK again.
    QTest::mouseClick(copyinfo->viewport(), Qt::LeftButton);
    // The click goes to the viewport, which receives a scroll area's mouse events, but the focus
    // lands on the edit itself.
    QCOMPARE(QApplication::focusWidget(), copyinfo);
    QVERIFY(leaveAndComeBack(dlg));
    QCOMPARE(QApplication::focusWidget(), ok);
}

void TestAboutWin::closing_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key"); // 0: click OK with the mouse

    // Return and the keypad's Enter are different key codes in Qt, so each has a row.
    QTest::newRow("Enter on OK") << "ok" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on OK") << "ok" << int(Qt::Key_Enter);
    QTest::newRow("Escape on OK") << "ok" << int(Qt::Key_Escape);
    QTest::newRow("click OK") << "ok" << 0;
    // In a text field Enter would normally be taken as input; here it has to close the dialog and
    // leave the notice as it was.
    QTest::newRow("Enter in notice") << "copyinfo" << int(Qt::Key_Return);
    QTest::newRow("Escape in notice") << "copyinfo" << int(Qt::Key_Escape);
}

void TestAboutWin::closing()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    // Shown the way the main window shows it: modally, then destroyed.
    Tabout dlg;
    auto *copyinfo = child<QPlainTextEdit>(dlg, "copyinfo");
    const QString notice = copyinfo->toPlainText();
    QSignalSpy rejected(&dlg, &QDialog::rejected);
    // Should the key not close it, the script fails the test and closes it.
    DialogScript script({[&](QDialog *shown) {
        QWidget *target = child(shown, focus);
        // Sets the focus in the running dialog, so the row decides which widget has it when the
        // key arrives.
        target->setFocus();
        if (key == 0)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            QTest::keyClick(target, Qt::Key(key));
    }});

    // OK counts as a rejection too: the dialog has nothing to accept, so every way out gives the
    // same result. exec() blocks, which is why the script is set up beforehand.
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(script.finished());
    // Exactly one signal, so a key handled by both the widget and the dialog would show up here.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(copyinfo->toPlainText(), notice);
}

QTEST_MAIN(TestAboutWin)
#include "tst_aboutwin.moc"
