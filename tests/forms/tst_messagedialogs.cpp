// SPDX-License-Identifier: MIT
#include "Fonts.h"
#include "IntegerEdit.h"
#include "InternalFunctionInputWin.h"
#include "TestSupport.h"
#include "message.h"
#include "progress.h"

#include <QApplication>
#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

using testSupport::child;
using testSupport::DialogScript;
using testSupport::leaveAndComeBack;

namespace {

const QString questionText =
    QStringLiteral("Ange antalet repetitioner av scenariot. Högre antal ger "
                   "säkrare resultat. 10000000 rekommenderas.");

std::unique_ptr<QDialog> makeDialog(const QString &kind, QWidget *owner = nullptr)
{
    if (kind == QLatin1String("message"))
        return std::make_unique<TmessageFrm>(owner);
    if (kind == QLatin1String("progress"))
        return std::make_unique<TprogressFrm>(owner);
    return std::make_unique<TInternalFunctionInput>(owner);
}

// Shows the window the way the program does: a run shows its progress window
// through showWindow(), the dialogs are shown directly.
void showAsProgramDoes(QDialog &dlg)
{
    if (auto *progress = dynamic_cast<ProgressWindow *>(&dlg))
        progress->showWindow();
    else
        dlg.show();
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The first row of each horizontal band of dark pixels: one band per line of
// text drawn in the image.
QList<int> lineTops(const QImage &image)
{
    QList<int> tops;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixel(x, y));
        if (ink && !inBand)
            tops.append(y);
        inBand = ink;
    }
    return tops;
}

// Runs the dialog modally, as the main window does, with `act` done to it
// once it has become the active window, when the user could first type into
// it. Should `act` not close it, the script fails the test and closes it.
int execWith(QDialog &dlg, const std::function<void(QDialog *)> &act)
{
    DialogScript script({[&](QDialog *modal) {
        if (QTest::qWaitForWindowActive(modal))
            act(modal);
    }});
    return dlg.exec();
}

} // namespace

class TestMessageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void geometry_data();
    void geometry();
    void window_data();
    void window();
    void texts();
    void glyph_data();
    void glyph();
    void colours_data();
    void colours();
    void messageLines_data();
    void messageLines();
    void longMessageStaysInFrame();
    void messageClosing_data();
    void messageClosing();
    void countClosing_data();
    void countClosing();
    void countRefocusesEditOnActivation();
    void countReactivationKeepsTheCursor_data();
    void countReactivationKeepsTheCursor();
};

void TestMessageDialogs::initTestCase()
{
    // The fonts the program itself loads.
    loadFonts();
}

void TestMessageDialogs::geometry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("names"); // in stacking order, bottom first
    QTest::addColumn<QList<QRect>>("rects");

    QTest::newRow("message") << "message" << QStringList{"Shape1", "I", "Shape2", "Label1", "btnOk"}
                             << QList<QRect>{{51, 14, 292, 171},
                                             {64, 26, 265, 151},
                                             {10, 14, 41, 171},
                                             {10, 14, 41, 41},
                                             {268, 193, 75, 24}};
    QTest::newRow("count") << "count" << QStringList{"Shape1", "Q",     "Shape2",   "Label1",
                                                     "A",      "btnOk", "btnCancel"}
                           << QList<QRect>{{51, 14, 292, 51}, {64, 26, 265, 31}, {10, 14, 41, 51},
                                           {10, 14, 41, 41},  {10, 78, 337, 21}, {184, 113, 75, 24},
                                           {272, 113, 75, 24}};
    QTest::newRow("progress") << "progress" << QStringList{"ProgressBar"}
                              << QList<QRect>{{18, 20, 233, 17}};
}

void TestMessageDialogs::geometry()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, names);
    QFETCH(QList<QRect>, rects);

    const auto dlg = makeDialog(kind);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));

    QList<QWidget *> stacked;
    for (QObject *o : dlg->children()) {
        if (auto *w = qobject_cast<QWidget *>(o); w && names.contains(w->objectName()))
            stacked.append(w);
    }
    QCOMPARE(stacked.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(stacked[i]->objectName(), names[i]); // later ones lie on top
        QCOMPARE(stacked[i]->geometry(), rects[i]);
        QVERIFY(stacked[i]->isVisible());
    }
}

void TestMessageDialogs::window_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("closeBox");

    QTest::newRow("message") << "message"
                             << "messageFrm" << QSize(356, 231) << "Chansmatika" << true;
    QTest::newRow("count") << "count"
                           << "InternalFunctionInput" << QSize(358, 149) << "Chansmatika" << true;
    // The run owns the progress window; whether it offers a close box is
    // the window system's look, and closing it does nothing.
    QTest::newRow("progress") << "progress"
                              << "progressFrm" << QSize(269, 57) << "Beräknar..." << false;
}

void TestMessageDialogs::window()
{
    QFETCH(QString, kind);
    QFETCH(QString, objectName);
    QFETCH(QSize, clientSize);
    QFETCH(QString, title);
    QFETCH(bool, closeBox);

    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    const auto dlg = makeDialog(kind, &owner);
    QCOMPARE(dlg->objectName(), objectName);
    QCOMPARE(dlg->windowTitle(), title);
    QCOMPARE(dlg->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(dlg->font().pointSize(), 8);
    QCOMPARE(dlg->minimumSize(), clientSize);
    QCOMPARE(dlg->maximumSize(), clientSize);
    const Qt::WindowFlags flags = dlg->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    if (closeBox)
        QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!dlg->isSizeGripEnabled());

    showAsProgramDoes(*dlg);
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->resize(600, 500);
    QCOMPARE(dlg->size(), clientSize);

    // In the middle of the screen, not over the owner in its corner.
    const QPoint offset =
        dlg->frameGeometry().center() - owner.screen()->availableGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

void TestMessageDialogs::texts()
{
    const TmessageFrm message;
    QCOMPARE(child<QLabel>(message, "I")->text(), QStringLiteral("|"));
    QCOMPARE(child<QLabel>(message, "Label1")->text(), QStringLiteral("P()"));
    const auto *ok = child<QPushButton>(message, "btnOk");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());

    TInternalFunctionInput count;
    count.setQuestion(questionText);
    count.setProposal(QStringLiteral("10000000"));
    const auto *q = child<QLabel>(count, "Q");
    QCOMPARE(q->text(), questionText);
    QVERIFY(q->wordWrap());
    auto *a = child<TIntegerEdit>(count, "A");
    QCOMPARE(q->buddy(), a);
    QCOMPARE(a->text(), QStringLiteral("10000000"));
    QCOMPARE(count.answer(), QStringLiteral("10000000"));
    QCOMPARE(a->Min(), 1);
    QCOMPARE(a->Max(), 1000000000);
    QCOMPARE(a->maxLength(), 10);
    QVERIFY(child<QPushButton>(count, "btnOk")->isDefault());
    QCOMPARE(child<QPushButton>(count, "btnOk")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(count, "btnCancel")->text(), QStringLiteral("Avbryt"));
    QVERIFY(!child<QPushButton>(count, "btnCancel")->isDefault());

    // Tab order: the edit, OK, Avbryt.
    QCOMPARE(a->nextInFocusChain(), child<QPushButton>(count, "btnOk"));
    QCOMPARE(a->nextInFocusChain()->nextInFocusChain(), child<QPushButton>(count, "btnCancel"));
}

void TestMessageDialogs::glyph_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message") << "message";
    QTest::newRow("count") << "count";
}

void TestMessageDialogs::glyph()
{
    QFETCH(QString, kind);

    const auto dlg = makeDialog(kind);
    const auto *label = child<QLabel>(*dlg, "Label1");
    QCOMPARE(label->font().family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(label->font().pixelSize(), 29);
    QCOMPARE(QFontInfo(label->font()).pixelSize(), 29);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(label->alignment() & Qt::AlignVCenter);

    // White on the badge, whole and centred in its 41 x 41 square.
    const QImage image = dlg->grab().toImage();
    const QRect square = label->geometry();
    QRect ink;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::white))
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(square.adjusted(1, 1, -1, -1).contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(ink.x())
                                                                         .arg(ink.y())
                                                                         .arg(ink.width())
                                                                         .arg(ink.height())));
    QVERIFY(ink.height() >= 15);
    const QPoint off = ink.center() - square.center();
    QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
}

void TestMessageDialogs::colours_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("frameBottom"); // last row of the text frame and the badge

    QTest::newRow("message") << "message" << 184;
    QTest::newRow("count") << "count" << 64;
}

void TestMessageDialogs::colours()
{
    QFETCH(QString, kind);
    QFETCH(int, frameBottom);

    const auto dlg = makeDialog(kind);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));

    // Set after the dialog is up, and changed once more: the shapes follow.
    for (const QColor highlight : {QColor(200, 30, 40), QColor(20, 140, 60)}) {
        QPalette palette = dlg->palette();
        const QColor face(236, 233, 216);
        palette.setColor(QPalette::Highlight, highlight);
        palette.setColor(QPalette::Window, face);
        palette.setColor(QPalette::Button, face);
        dlg->setPalette(palette);
        const QImage image = dlg->grab().toImage();

        // The text frame: a one-pixel line in the highlight colour, filled
        // with the dialog's face.
        QCOMPARE(image.pixelColor(51, frameBottom - 3), highlight);
        QCOMPARE(image.pixelColor(342, 20), highlight);
        QCOMPARE(image.pixelColor(200, 14), highlight);
        QCOMPARE(image.pixelColor(200, frameBottom), highlight);
        QCOMPARE(image.pixelColor(52, frameBottom - 1), face);
        QCOMPARE(image.pixelColor(341, 15), face);
        QCOMPARE(image.pixelColor(343, 20), face);
        QCOMPARE(image.pixelColor(200, frameBottom + 1), face);

        // The badge: filled with the highlight colour under and beside the glyph.
        QCOMPARE(image.pixelColor(10, 14), highlight);
        QCOMPARE(image.pixelColor(12, 16), highlight);
        QCOMPARE(image.pixelColor(30, frameBottom - 2), highlight);
        QCOMPARE(image.pixelColor(50, frameBottom), highlight);
        QCOMPARE(image.pixelColor(9, 30), face);
        QCOMPARE(image.pixelColor(30, frameBottom + 1), face);
    }
}

void TestMessageDialogs::messageLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");   // lines drawn
    QTest::addColumn<int>("advance"); // line pitches from the first to the last

    QTest::newRow("one line") << "Ett Två" << 1 << 0;
    QTest::newRow("CR LF") << "Ett\r\nTvå" << 2 << 1;
    QTest::newRow("two CR LF leave an empty line") << "Ett\r\n\r\nTvå" << 2 << 2;
    QTest::newRow("three blocks") << "Ett\r\nTvå\r\n\r\nTre" << 3 << 3;
    // Shown as typed: as markup it would take three lines.
    QTest::newRow("markup is text") << "Ett<br>Två<p>Tre</p>" << 1 << 0;
}

void TestMessageDialogs::messageLines()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(int, advance);

    TmessageFrm dlg;
    dlg.setMessage(text);
    auto *label = child<QLabel>(dlg, "I");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));

    const QList<int> tops = lineTops(label->grab().toImage());
    QCOMPARE(tops.size(), lines);
    const int pitch = QFontMetrics(label->font()).lineSpacing();
    QVERIFY2(tops.first() < pitch, "the text starts at the top of the label");
    const int distance = int(tops.last() - tops.first());
    QVERIFY2(qAbs(distance - advance * pitch) <= 2,
             qPrintable(QStringLiteral("%1 pixels, pitch %2").arg(distance).arg(pitch)));
}

void TestMessageDialogs::longMessageStaysInFrame()
{
    // One paragraph, far longer than the label holds when wrapped.
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("sannolikheten ");

    TmessageFrm dlg;
    dlg.setMessage(text);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const auto *label = child<QLabel>(dlg, "I");
    QCOMPARE(label->geometry(), QRect(64, 26, 265, 151));
    QCOMPARE(dlg.size(), QSize(356, 231));

    // The paragraph wraps at word boundaries into lines that fill the label
    // from top to bottom; the rest is cut off, nothing spills over into the
    // frame around it.
    const QImage image = dlg.grab().toImage();
    const int pitch = QFontMetrics(label->font()).lineSpacing();
    QVERIFY(lineTops(image.copy(label->geometry())).size() >= 151 / pitch);
    const QRect frameInside(52, 15, 290, 169);
    for (int y = frameInside.top(); y <= frameInside.bottom(); ++y)
        for (int x = frameInside.left(); x <= frameInside.right(); ++x)
            if (!label->geometry().contains(x, y))
                QVERIFY2(!isInk(image.pixel(x, y)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TestMessageDialogs::messageClosing_data()
{
    QTest::addColumn<int>("key"); // 0: click OK; -1: the close box
    QTest::addColumn<int>("result");

    QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Accepted);
    QTest::newRow("click OK") << 0 << int(QDialog::Accepted);
    QTest::newRow("close box") << -1 << int(QDialog::Rejected);
}

void TestMessageDialogs::messageClosing()
{
    QFETCH(int, key);
    QFETCH(int, result);

    QWidget owner;
    owner.show();
    TmessageFrm dlg(&owner);
    dlg.setMessage(QStringLiteral("Ett\r\nTvå"));
    QWidget *focus = nullptr;
    const int got = execWith(dlg, [&](QDialog *d) {
        focus = QApplication::focusWidget();
        if (key == -1)
            d->close();
        else if (key == 0)
            QTest::mouseClick(child(*d, "btnOk"), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                            Qt::Key(key));
    });
    QCOMPARE(got, result);
    QCOMPARE(focus, child(dlg, "btnOk"));
    QVERIFY(!dlg.isVisible());
}

void TestMessageDialogs::countClosing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // 0: click the button named by `button`; -1: the close box
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("answer");

    const int accepted = QDialog::Accepted;
    const int rejected = QDialog::Rejected;
    QTest::newRow("Enter on the proposal")
        << "" << int(Qt::Key_Return) << "" << accepted << "10000000";
    QTest::newRow("typed over the proposal, Enter")
        << "25" << int(Qt::Key_Return) << "" << accepted << "25";
    QTest::newRow("typed, keypad Enter") << "7" << int(Qt::Key_Enter) << "" << accepted << "7";
    QTest::newRow("typed, click OK") << "300" << 0 << "btnOk" << accepted << "300";
    QTest::newRow("typed, Escape") << "25" << int(Qt::Key_Escape) << "" << rejected << "25";
    QTest::newRow("click Avbryt") << "" << 0 << "btnCancel" << rejected << "10000000";
    QTest::newRow("close box") << "" << -1 << "" << rejected << "10000000";
    QTest::newRow("zero is left for the caller")
        << "0" << int(Qt::Key_Return) << "" << accepted << "0";
}

void TestMessageDialogs::countClosing()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(QString, answer);

    QWidget owner;
    owner.show();
    TInternalFunctionInput dlg(&owner);
    dlg.setQuestion(questionText);
    dlg.setProposal(QStringLiteral("10000000"));
    QWidget *focus = nullptr;
    QString selected;
    const int got = execWith(dlg, [&](QDialog *d) {
        // Typing goes wherever the focus is, as it does for the user.
        focus = QApplication::focusWidget();
        selected = child<QLineEdit>(*d, "A")->selectedText();
        if (!focus)
            return;
        QTest::keyClicks(focus, typed);
        if (key == -1)
            d->close();
        else if (key == 0)
            QTest::mouseClick(child(*d, button), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    });
    QCOMPARE(focus, child(dlg, "A"));
    QCOMPARE(selected, QStringLiteral("10000000"));
    QCOMPARE(got, result);
    QCOMPARE(dlg.answer(), answer);
    QVERIFY(!dlg.isVisible());
}

void TestMessageDialogs::countRefocusesEditOnActivation()
{
    TInternalFunctionInput dlg;
    dlg.setProposal(QStringLiteral("10000000"));
    auto *a = child<QLineEdit>(dlg, "A");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), a);
    QCOMPARE(a->selectedText(), QStringLiteral("10000000"));

    // The user leaves the edit for a button and switches to another window;
    // coming back puts the focus into the edit with its text selected.
    auto *cancel = child<QPushButton>(dlg, "btnCancel");
    cancel->setFocus(Qt::TabFocusReason);
    a->deselect();
    QCOMPARE(QApplication::focusWidget(), cancel);
    QVERIFY(leaveAndComeBack(dlg));
    QCOMPARE(QApplication::focusWidget(), a);
    QCOMPARE(a->selectedText(), QStringLiteral("10000000"));
}

void TestMessageDialogs::countReactivationKeepsTheCursor_data()
{
    QTest::addColumn<bool>("clicked"); // a mouse click into the number before leaving
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The proposal is selected on opening; leaving the window and coming back
    // keeps it selected, so a digit still replaces it.
    QTest::newRow("proposal untouched") << false << "5"
                                        << "5";
    // A click put the cursor behind the last digit; coming back leaves it
    // there, so a digit is added rather than replacing the number.
    QTest::newRow("clicked behind the number") << true << "0"
                                               << "100000000";
}

void TestMessageDialogs::countReactivationKeepsTheCursor()
{
    QFETCH(bool, clicked);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    TInternalFunctionInput dlg;
    dlg.setProposal(QStringLiteral("10000000"));
    auto *a = child<QLineEdit>(dlg, "A");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(a->selectedText(), QStringLiteral("10000000"));
    if (clicked) {
        QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier,
                          QPoint(a->width() - 4, a->height() / 2));
        QVERIFY(!a->hasSelectedText());
        QCOMPARE(a->cursorPosition(), 8);
    }

    QVERIFY(leaveAndComeBack(dlg));
    QCOMPARE(QApplication::focusWidget(), a);
    QTest::keyClicks(a, typed);
    QCOMPARE(a->text(), expected);
}

QTEST_MAIN(TestMessageDialogs)
#include "tst_messagedialogs.moc"
