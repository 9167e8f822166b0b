// SPDX-License-Identifier: MIT
#include "IntegerEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// The ways a table row can change the text. Drop goes through drag events, the others through key
// events.
enum class Action { Type, Paste, Up, Down, Drop };

// Min does not bind every entry: a typed 0 or a pasted -5 stays as it is. Down, and text that is
// no number, bring the edit to Min.
constexpr int CountMin = 1;
constexpr int CountMax = 1000000000;
// Just the length of CountMax written out, so the largest allowed number fits and an eleventh
// character does not.
constexpr int CountLength = 10;

// The edit as the count dialog sets it up, inside an active window.
struct CountEdit
{
    // Declared before the edit, whose initialiser takes its address. The window is the edit's
    // parent and deletes it.
    QWidget window;
    TIntegerEdit *edit = new TIntegerEdit(&window);
    QStringList seen; // the text at each changed()

    CountEdit()
    {
        edit->setMin(CountMin);
        edit->setMax(CountMax);
        edit->setMaxLength(CountLength);
        // Connected after the limits are set, so the set-up leaves no entries. The text is read at
        // the moment of the signal, which lets tests see values that a later correction replaces.
        QObject::connect(edit, &TIntegerEdit::changed, edit, [this] { seen << edit->text(); });
        window.show();
        window.activateWindow();
        edit->setFocus();
    }
};

// Goes through the real clipboard and the paste shortcut, so the edit's own key handling is
// exercised. Whatever the clipboard held before is lost.
void paste(TIntegerEdit *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Drags text from another program over the edit and lets it go at the end of
// the text; returns whether the edit took the drag.
bool drop(TIntegerEdit *edit, const QString &text)
{
    QMimeData data;
    data.setText(text);
    // Two pixels from the right edge, half way down: past the last character as long as the text
    // is shorter than the edit.
    const QPoint end(edit->width() - 2, edit->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    const bool taken = enter.isAccepted();
    // A widget that refuses the drag on entry gets no move events from Qt, so none is sent here
    // either.
    if (taken) {
        QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &move);
    }
    // A refused drop must change nothing even if it arrives.
    QDropEvent dropped(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &dropped);
    // Both the entry and the drop itself must be accepted for the text to count as taken.
    return taken && dropped.isAccepted();
}

// Lets one table mix different kinds of input. Up and Down ignore the input text, and the result
// of a drop is not passed on, so the caller judges by the edit's text.
void act(TIntegerEdit *edit, Action action, const QString &input)
{
    switch (action) {
    case Action::Type:
        QTest::keyClicks(edit, input);
        break;
    case Action::Paste:
        paste(edit, input);
        break;
    case Action::Up:
        QTest::keyClick(edit, Qt::Key_Up);
        break;
    case Action::Down:
        QTest::keyClick(edit, Qt::Key_Down);
        break;
    case Action::Drop:
        drop(edit, input);
        break;
    }
}

// Builds the key event by hand because QTest's key functions cannot mark an event as
// auto-repeated. The event carries no text, so it suits arrows but not characters.
void send(TIntegerEdit *edit, QEvent::Type type, Qt::Key key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(edit, &event);
}

// An arrow key held down: one press, `repeats` auto-repeated release/press
// pairs (as X11 delivers them), then the real release.
void holdArrow(TIntegerEdit *edit, Qt::Key key, int repeats)
{
    // The press itself makes a step too: with 3 repeats the edit receives four presses, and 5
    // becomes 9.
    send(edit, QEvent::KeyPress, key, false);
    for (int i = 0; i < repeats; ++i) {
        send(edit, QEvent::KeyRelease, key, true);
        send(edit, QEvent::KeyPress, key, true);
    }
    send(edit, QEvent::KeyRelease, key, false);
}

} // namespace

// Needed to carry Action in test data columns. The macro specialises a Qt template, so it stands
// outside the unnamed namespace and before the first use of the type in a column.
Q_DECLARE_METATYPE(Action)

class TestIntegerEdit : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
    void lengthLimitBindsOnlyTheUser_data();
    void lengthLimitBindsOnlyTheUser();
    void formatCharactersAreFiltered_data();
    void formatCharactersAreFiltered();
    void dropsAreTakenLikePastes_data();
    void dropsAreTakenLikePastes();
    void contextMenuPasteKeepsTheLimit();
    void selectionPasteKeepsTheLimit();
    void cursorStaysWithTheDigits_data();
    void cursorStaysWithTheDigits();
    void arrowStepSelectsOnRelease_data();
    void arrowStepSelectsOnRelease();
    void editingShortcutsWork();
    void inputMethodTextIsFiltered();
    void stepBeyondLengthLimitClampsToMax();
    void entryFromKeyboardOrProgramSelectsAll_data();
    void entryFromKeyboardOrProgramSelectsAll();
    void dialogKeysReachTheDialog_data();
    void dialogKeysReachTheDialog();
    void countDialogProposalIsTypedOver();
    void randomSequencesKeepANumber();
};

// The last column counts signals as well as texts. A change that leaves a proper number is
// signalled once; one that the edit has to rewrite is signalled twice.
void TestIntegerEdit::edits_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("seen"); // text at each changed(), in order

    const QString max = QStringLiteral("1000000000");
    // Typed characters
    QTest::newRow("letter") << "12" << Action::Type << "a"
                            << "12" << QStringList{};
    QTest::newRow("minus") << "12" << Action::Type << "-"
                           << "12" << QStringList{};
    QTest::newRow("space") << "12" << Action::Type << " "
                           << "12" << QStringList{};
    QTest::newRow("digits") << "" << Action::Type << "42"
                            << "42" << QStringList{"4", "42"};
    // The first 0 signals once. The second makes "00", rewritten to "0" with two signals. Then
    // "04" becomes "4" with two more, and "42" needs no rewrite: six in all, each already showing
    // the rewritten text.
    QTest::newRow("leading zeros") << "" << Action::Type << "0042"
                                   << "42" << QStringList{"0", "0", "0", "4", "4", "42"};
    QTest::newRow("zero below Min stays") << "" << Action::Type << "0"
                                          << "0" << QStringList{"0"};
    // Unlike a letter, a minus or a blank, a typed full stop is let through. "12." is then no
    // number, so the text becomes Min.
    QTest::newRow("full stop") << "12" << Action::Type << "."
                               << "1" << QStringList{"1", "1"};
    // 9999999999 does not fit 32 bits, so it counts as no number and gives Min. The next row's
    // 2000000000 does fit, is merely too large, and gives Max.
    QTest::newRow("tenth nine leaves 32 bits") << "999999999" << Action::Type << "9"
                                               << "1" << QStringList{"1", "1"};
    QTest::newRow("two and nine zeros")
        << "200000000" << Action::Type << "0" << max << QStringList{max, max};
    QTest::newRow("no eleventh character") << max << Action::Type << "1" << max << QStringList{};
    // Two backspaces but one signal: the step from "1" to an empty text is silent.
    QTest::newRow("deleting all digits") << "12" << Action::Type << "\b\b"
                                         << "" << QStringList{"1"};
    // Pasted text
    QTest::newRow("paste leading zeros") << "" << Action::Paste << "0042"
                                         << "42" << QStringList{"42", "42"};
    QTest::newRow("paste hex") << "" << Action::Paste << "$FF"
                               << "255" << QStringList{"255", "255"};
    // Below Min but already written as a proper number, so it stays and is signalled once.
    // Pasting, unlike typing, can bring in a minus sign.
    QTest::newRow("paste negative") << "" << Action::Paste << "-5"
                                    << "-5" << QStringList{"-5"};
    QTest::newRow("paste blanks") << "" << Action::Paste << "  7"
                                  << "7" << QStringList{"7", "7"};
    QTest::newRow("paste above Max")
        << "" << Action::Paste << "2147483647" << max << QStringList{max, max};
    // All 32 bits set reads as -1. The pasted text has nine characters and so passes the length
    // limit uncut.
    QTest::newRow("paste wrapping hex") << "" << Action::Paste << "$FFFFFFFF"
                                        << "-1" << QStringList{"-1", "-1"};
    // The leading digits are not rescued: the text as a whole is no number, so it becomes Min, not
    // 12.
    QTest::newRow("paste garbage") << "" << Action::Paste << "12abc"
                                   << "1" << QStringList{"1", "1"};
    // The paste lands after the digit and makes "1-5", which is judged as a whole and replaced by
    // Min.
    QTest::newRow("paste sign after digit") << "1" << Action::Paste << "-5"
                                            << "1" << QStringList{"1", "1"};
    // A pasted hex number may wrap to a negative one longer than the ten
    // characters the user may enter; the edit writes it out in full.
    const QString lowest = QStringLiteral("-2147483648");
    QTest::newRow("paste hex wrapping to the lowest")
        << "" << Action::Paste << "$80000000" << lowest << QStringList{lowest, lowest};
    // Exactly ten characters, so nothing is cut from the input, while the number written out takes
    // eleven.
    QTest::newRow("paste negative hex")
        << "" << Action::Paste << "-$7FFFFFFF"
        << "-2147483647" << QStringList{"-2147483647", "-2147483647"};
    // Arrow steps
    QTest::newRow("up") << "5" << Action::Up << ""
                        << "6" << QStringList{"6"};
    // The step to 1000000001 is brought back to Max, hence two signals although the text ends as
    // it began.
    QTest::newRow("up at Max") << max << Action::Up << "" << max << QStringList{max, max};
    QTest::newRow("down") << "7" << Action::Down << ""
                          << "6" << QStringList{"6"};
    // A listener sees the value below Min for a moment: first 0, then the corrected 1. On the way
    // up past Max, both signals already show Max.
    QTest::newRow("down at Min") << "1" << Action::Down << ""
                                 << "1" << QStringList{"0", "1"};
    QTest::newRow("down on zero") << "0" << Action::Down << ""
                                  << "1" << QStringList{"-1", "1"};
    QTest::newRow("up on empty") << "" << Action::Up << ""
                                 << "" << QStringList{};
    QTest::newRow("down on empty") << "" << Action::Down << ""
                                   << "" << QStringList{};
    // Up does not enforce Min, so -5 moves to -4, whereas Down in a later row takes -5 to -6 and
    // then to Min.
    QTest::newRow("up on negative") << "-5" << Action::Up << ""
                                    << "-4" << QStringList{"-4"};
    QTest::newRow("down on negative") << "-5" << Action::Down << ""
                                      << "1" << QStringList{"-6", "1"};
}

void TestIntegerEdit::edits()
{
    QFETCH(QString, initial);
    QFETCH(Action, action);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QStringList, seen);

    CountEdit f;
    f.edit->setText(initial);
    // Text set by the program must be left alone even below Min, as in the rows starting from "0"
    // and "-5"; otherwise the action would start from another value.
    QCOMPARE(f.edit->text(), initial);
    // Setting the initial text may signal too, so those entries are dropped before the action
    // under test.
    f.seen.clear();

    act(f.edit, action, input);
    QCOMPARE(f.edit->text(), expected);
    QCOMPARE(f.seen, seen);
}

void TestIntegerEdit::lengthLimitBindsOnlyTheUser_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // What the edit writes itself (a step, a rewrite, Min, Max) is never cut.
    QTest::newRow("up past the limit") << 1 << 1000 << 3 << "999" << Action::Up << ""
                                       << "1000";
    // 999 - 1 is 998, below Min, so Min is written: four characters in an edit limited to three.
    QTest::newRow("down to a longer Min") << 1000 << 5000 << 3 << "999" << Action::Down << ""
                                          << "1000";
    // -99 steps to -100, which is below -50, so the edit ends on Min.
    QTest::newRow("down to a negative Min") << -50 << 50 << 3 << "-99" << Action::Down << ""
                                            << "-50";
    QTest::newRow("down from a long number") << 1 << 5000 << 3 << "1000" << Action::Down << ""
                                             << "999";
    QTest::newRow("up at a long Max") << 1 << 1000 << 3 << "1000" << Action::Up << ""
                                      << "1000";
    // "30." just fits the three characters. Being no number it turns into Min, which is then
    // written out in full.
    QTest::newRow("full stop to a longer Min") << 1000 << 5000 << 3 << "30" << Action::Type << "."
                                               << "1000";
    // What the user enters is cut to the limit.
    QTest::newRow("typing stops at the limit")
        << 1 << CountMax << 3 << "" << Action::Type << "12345"
        << "123";
    QTest::newRow("paste cut to the limit") << 1 << CountMax << 3 << "" << Action::Paste << "12345"
                                            << "123";
    QTest::newRow("drop cut to the limit") << 1 << CountMax << 3 << "" << Action::Drop << "12345"
                                           << "123";
    // The text is already over the limit, so there is no room for more, yet what stands there is
    // not shortened.
    QTest::newRow("no typing into a long text") << 1 << 5000 << 3 << "1000" << Action::Type << "5"
                                                << "1000";
    QTest::newRow("no paste into a long text") << 1 << 5000 << 3 << "1000" << Action::Paste << "5"
                                               << "1000";
}

void TestIntegerEdit::lengthLimitBindsOnlyTheUser()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, length);
    QFETCH(QString, initial);
    QFETCH(Action, action);
    QFETCH(QString, input);
    QFETCH(QString, expected);

    CountEdit f;
    f.edit->setMin(min);
    f.edit->setMax(max);
    f.edit->setMaxLength(length);
    f.edit->setText(initial);
    // In several rows the initial text is longer than the limit, so this also shows that setText()
    // is not cut by it.
    QCOMPARE(f.edit->text(), initial);

    act(f.edit, action, input);
    QCOMPARE(f.edit->text(), expected);
    // Writing a longer number must not leave the limit raised, or the user could afterwards type
    // more than allowed.
    QCOMPARE(f.edit->maxLength(), length);
}

void TestIntegerEdit::formatCharactersAreFiltered_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Input methods and some keyboard layouts send the joiners and direction
    // marks with Ctrl+Shift held.
    QTest::newRow("ZWNJ with Ctrl+Shift") << "\u200C" << ctrlShift << "12";
    QTest::newRow("ZWJ with Ctrl+Shift") << "\u200D" << ctrlShift << "12";
    QTest::newRow("RLM with Ctrl+Shift") << "\u200F" << ctrlShift << "12";
    QTest::newRow("ZWNJ with Ctrl") << "\u200C" << int(Qt::ControlModifier) << "12";
    QTest::newRow("ZWNJ alone") << "\u200C" << int(Qt::NoModifier) << "12";
    QTest::newRow("BOM with Shift") << "\uFEFF" << int(Qt::ShiftModifier) << "12";
    QTest::newRow("letter with Alt") << "a" << int(Qt::AltModifier) << "12";
    // AltGr arrives as Ctrl+Alt and types; Ctrl+Shift with a digit is a
    // command, not typing.
    QTest::newRow("digit with AltGr") << "5" << int(Qt::ControlModifier | Qt::AltModifier) << "125";
    QTest::newRow("digit with Ctrl+Shift") << "5" << ctrlShift << "12";
}

// Events are built by hand so that text and modifiers arrive in just the combination the row
// gives.
void TestIntegerEdit::formatCharactersAreFiltered()
{
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    CountEdit f;
    f.edit->setText("12");
    // At the end of the text, so an accepted 5 gives "125" and a refused character leaves "12".
    f.edit->setCursorPosition(2);
    // Qt's key codes for digits and capital letters equal their character codes, so these convert
    // directly. The joiners and marks have no such key and go as unknown.
    const Qt::Key key = typed.front().isDigit()    ? Qt::Key(typed.front().unicode())
                        : typed.front().isLetter() ? Qt::Key(typed.front().toUpper().unicode())
                                                   : Qt::Key_unknown;
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
    QCoreApplication::sendEvent(f.edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), typed);
    QCoreApplication::sendEvent(f.edit, &release);
    QCOMPARE(f.edit->text(), expected);
}

void TestIntegerEdit::dropsAreTakenLikePastes_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letters refused") << "12"
                                     << "abc" << false << "12";
    // Stricter than a paste: "12abc" pasted becomes Min, but dropped it is refused and the edit
    // stays empty.
    QTest::newRow("digits and letters refused") << ""
                                                << "12abc" << false << "";
    QTest::newRow("blank refused") << "12"
                                   << " " << false << "12";
    QTest::newRow("digit appended") << "12"
                                    << "5" << true << "125";
    QTest::newRow("hex") << ""
                         << "$FF" << true << "255";
    QTest::newRow("leading zeros") << ""
                                   << "0042" << true << "42";
    QTest::newRow("blanks before digits") << ""
                                          << "  7" << true << "7";
    // Eleven characters are cut to the first ten, "0000000004", and then the zeros are stripped,
    // leaving 4.
    QTest::newRow("cut to ten characters") << ""
                                           << "00000000042" << true << "4";
    QTest::newRow("above Max") << ""
                               << "2147483647" << true << "1000000000";
    // The drop is taken because "-5" is a number in itself. Only together with the old text does
    // it make "12-5", which becomes Min.
    QTest::newRow("sign after digits") << "12"
                                       << "-5" << true << "1";
}

void TestIntegerEdit::dropsAreTakenLikePastes()
{
    QFETCH(QString, initial);
    QFETCH(QString, dropped);
    QFETCH(bool, taken);
    QFETCH(QString, expected);

    CountEdit f;
    f.edit->setText(initial);
    // The cursor is put at the far end from the drop point, so "125" proves that the text lands
    // where it is let go; at the cursor it would give "512".
    f.edit->setCursorPosition(0);
    QCOMPARE(drop(f.edit, dropped), taken);
    QCOMPARE(f.edit->text(), expected);
}

void TestIntegerEdit::contextMenuPasteKeepsTheLimit()
{
    CountEdit f;
    f.edit->setMaxLength(3);
    // Below the pasted 12345, so the two limits give different results: without the cut the edit
    // would end on 5000, not 123.
    f.edit->setMax(5000);
    QGuiApplication::clipboard()->setText("12345");

    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                f.edit->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(f.edit, &menuEvent);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // The entry that shows the paste shortcut.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction *pasteEntry = nullptr;
    // Menu entries hold their label, a tab and the shortcut, so matching the end works in whatever
    // language the label is.
    for (QAction *entry : menu->actions()) {
        if (entry->text().endsWith(u'\t' + shortcut))
            pasteEntry = entry;
    }
    QVERIFY(pasteEntry);
    pasteEntry->trigger();
    menu->close();
    QCOMPARE(f.edit->text(), "123");
}

void TestIntegerEdit::selectionPasteKeepsTheLimit()
{
    // X11's middle-click paste of the selected text.
    if (!QGuiApplication::clipboard()->supportsSelection())
        QSKIP("the platform has no selection clipboard");
    CountEdit f;
    f.edit->setMaxLength(3);
    QGuiApplication::clipboard()->setText("12345", QClipboard::Selection);
    QTest::mouseClick(f.edit, Qt::MiddleButton, Qt::NoModifier, QPoint(2, f.edit->height() / 2));
    QTRY_COMPARE(f.edit->text(), "123");

    // Pasted, not typed: text that is no number becomes Min.
    f.edit->clear();
    QGuiApplication::clipboard()->setText("abc", QClipboard::Selection);
    QTest::mouseClick(f.edit, Qt::MiddleButton, Qt::NoModifier, QPoint(2, f.edit->height() / 2));
    // A typed "abc" would have been filtered out and left the edit empty; Min shows that this
    // route is treated as a paste.
    QCOMPARE(f.edit->text(), "1");
}

void TestIntegerEdit::cursorStaysWithTheDigits_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");

    QTest::newRow("digit in the middle") << "123" << 1 << "4"
                                         << "1423" << 2;
    QTest::newRow("dropped letter") << "123" << 1 << "a"
                                    << "123" << 1;
    // The typed 0 makes "012" with the cursor at 1. Stripping the zero moves the digits one place
    // left, and the cursor goes with them to 0.
    QTest::newRow("leading zero stripped") << "12" << 0 << "0"
                                           << "12" << 0;
    // 200000000 with a 0 typed after the 2 is 2000000000, replaced by Max. The cursor stays behind
    // the typed digit, not at the end of the rewritten text.
    QTest::newRow("clamped to Max") << "200000000" << 1 << "0"
                                    << "1000000000" << 2;
}

void TestIntegerEdit::cursorStaysWithTheDigits()
{
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);

    CountEdit f;
    f.edit->setText(initial);
    f.edit->setCursorPosition(cursor);
    QTest::keyClicks(f.edit, typed);
    QCOMPARE(f.edit->text(), expected);
    QCOMPARE(f.edit->cursorPosition(), expectedCursor);
}

void TestIntegerEdit::arrowStepSelectsOnRelease_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("selected");

    QTest::newRow("up") << "5" << int(Qt::Key_Up) << 0 << "6" << true;
    QTest::newRow("up held") << "5" << int(Qt::Key_Up) << 3 << "9" << true;
    // Six presses from 3: two reach 1, and the other four are brought back to Min. The selection
    // still follows the release.
    QTest::newRow("down held to Min") << "3" << int(Qt::Key_Down) << 5 << "1" << true;
    // The number does not change, but the key counts as a step and selects. On an empty edit there
    // is nothing to step or select.
    QTest::newRow("up at Max") << "1000000000" << int(Qt::Key_Up) << 0 << "1000000000" << true;
    QTest::newRow("up on empty") << "" << int(Qt::Key_Up) << 0 << "" << false;
}

void TestIntegerEdit::arrowStepSelectsOnRelease()
{
    QFETCH(QString, initial);
    QFETCH(int, key);
    QFETCH(int, repeats);
    QFETCH(QString, expected);
    QFETCH(bool, selected);

    CountEdit f;
    f.edit->setText(initial);
    send(f.edit, QEvent::KeyPress, Qt::Key(key), false);
    QVERIFY(!f.edit->hasSelectedText()); // the selection waits for the release
    send(f.edit, QEvent::KeyRelease, Qt::Key(key), false);

    // The first press and release only checked the timing; the text is set again so that the held
    // key starts from the row's value.
    f.edit->setText(initial);
    holdArrow(f.edit, Qt::Key(key), repeats);
    QCOMPARE(f.edit->text(), expected);
    QCOMPARE(f.edit->hasSelectedText(), selected);
    if (selected)
        QCOMPARE(f.edit->selectedText(), expected);

    // Any other key pressed and released after the step selects nothing.
    f.edit->setCursorPosition(0);
    QTest::keyClick(f.edit, Qt::Key_Right);
    QVERIFY(!f.edit->hasSelectedText());
}

void TestIntegerEdit::editingShortcutsWork()
{
    CountEdit f;
    QTest::keyClicks(f.edit, "123");
    QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.edit->selectedText(), "123");
    QTest::keyClick(f.edit, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "123");

    // The selection from Ctrl+A survives the copy, so the cut takes the whole text and undo has to
    // bring it all back.
    QTest::keyClick(f.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), "");
    QTest::keyClick(f.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.edit->text(), "123");

    // Pasting at the start makes "0042123", so the zeros are stripped from the joined text, not
    // only from a paste into an empty edit.
    QTest::keyClick(f.edit, Qt::Key_Home);
    QGuiApplication::clipboard()->setText("0042");
    QTest::keyClick(f.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(f.edit->text(), "42123");
}

void TestIntegerEdit::inputMethodTextIsFiltered()
{
    CountEdit f;
    QInputMethodEvent commit;
    // Committed text is filtered character by character like typing. Treated as a paste, the same
    // string would be no number and give Min.
    commit.setCommitString("1a2 3");
    QCoreApplication::sendEvent(f.edit, &commit);
    QCOMPARE(f.edit->text(), "123");
}

void TestIntegerEdit::stepBeyondLengthLimitClampsToMax()
{
    // "999" + 1 does not fit three characters; it must come back as Max, not
    // be cut to "100".
    CountEdit f;
    f.edit->setMax(999);
    f.edit->setMaxLength(3);
    f.edit->setText("999");
    QTest::keyClick(f.edit, Qt::Key_Up);
    QCOMPARE(f.edit->text(), "999");
    QCOMPARE(f.edit->maxLength(), 3);
    QTest::keyClick(f.edit, Qt::Key_Down);
    QCOMPARE(f.edit->text(), "998");
}

void TestIntegerEdit::entryFromKeyboardOrProgramSelectsAll_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selectsAll");

    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("program") << int(Qt::OtherFocusReason) << true;
    QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << true;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << false;
}

// Selecting all lets the next digit replace the number. After a mouse click or a closed popup the
// user's own cursor position must survive.
void TestIntegerEdit::entryFromKeyboardOrProgramSelectsAll()
{
    QFETCH(int, reason);
    QFETCH(bool, selectsAll);

    CountEdit f;
    // Takes the focus away first, because CountEdit already gave it to the edit and only a real
    // change brings a focus event. The window is already visible, so the new child needs its own
    // show().
    auto *other = new QPushButton(&f.window);
    other->show();
    f.edit->setText("10000000");
    // Also clears any selection, so one found later must come from the focus change.
    f.edit->setCursorPosition(2);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    f.edit->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->selectedText(), selectsAll ? "10000000" : "");
}

void TestIntegerEdit::dialogKeysReachTheDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");

    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << int(QDialog::Accepted);
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                           << int(QDialog::Accepted);
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << int(QDialog::Rejected);
}

// Return, Enter and Escape have to pass through the edit unhandled so that the dialog can act on
// them, while the number stays untouched.
void TestIntegerEdit::dialogKeysReachTheDialog()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);

    QDialog dialog;
    auto *edit = new TIntegerEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto *cancel = new QPushButton(QStringLiteral("Avbryt"), &dialog);
    auto *layout = new QHBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    // Return in the edit is answered by pressing the dialog's default button, which is what leads
    // to accept().
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    edit->setMin(CountMin);
    edit->setMax(CountMax);
    edit->setText("10000000");

    // Neither Accepted nor Rejected. A new dialog's result already equals Rejected, so without
    // this the Escape row could pass with nothing having happened.
    dialog.setResult(-1);
    dialog.show();
    dialog.activateWindow();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    // Tab leaves the edit for the next control.
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_VERIFY(ok->hasFocus());
    QCOMPARE(edit->text(), "10000000");
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dialog.result(), result);
    QVERIFY(dialog.isHidden());
    QCOMPARE(edit->text(), "10000000");
}

void TestIntegerEdit::countDialogProposalIsTypedOver()
{
    CountEdit f;
    auto *other = new QPushButton(&f.window);
    other->show();
    other->setFocus();
    f.edit->setText("10000000");
    // Without the selection made here, the digits would be added at the end: 1000000025, which is
    // above Max and would come back as 1000000000.
    f.edit->setFocus(); // what the dialog does when it is activated
    QTRY_VERIFY(f.edit->hasFocus());
    QTest::keyClicks(f.edit, "25");
    QCOMPARE(f.edit->text(), "25");
}

// Mixes input at random and checks after every step what must hold whatever came before, to reach
// combinations that the tables leave out.
void TestIntegerEdit::randomSequencesKeepANumber()
{
    CountEdit f;
    // Collects over the whole run whether a signal came while the text was empty; it is checked
    // once at the end.
    bool emptyNotified = false;
    QObject::connect(f.edit, &TIntegerEdit::changed, f.edit,
                     [&] { emptyNotified |= f.edit->text().isEmpty(); });

    // A fixed seed gives the same sequences on each run, so the sequence number in a failure
    // message leads back to the same case.
    QRandomGenerator random(20240613);
    const auto pick = [&](const QString &pool) { return pool.at(random.bounded(pool.size())); };
    const auto randomPaste = [&] {
        // The empty prefix is listed twice to make plain numbers more common than any single other
        // form.
        static const QStringList prefixes{"", "", "0", "00", "-", "+", " ", "$", "0x", "-$"};
        QString text = prefixes.at(random.bounded(prefixes.size()));
        const bool hex = text.contains(u'$') || text.contains(u'x');
        // Up to eleven digits, plus a prefix of up to two characters, so some pastes go over the
        // length limit and some hex numbers wrap.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += pick(hex ? QStringLiteral("0123456789ABCDEFf") : QStringLiteral("0123456789"));
        // About one paste in eight gets a stray character, at any place from before the first to
        // after the last.
        if (random.bounded(8) == 0)
            text.insert(random.bounded(text.size() + 1), pick(QStringLiteral("-. a,")));
        return text;
    };

    for (int sequence = 0; sequence < 3000; ++sequence) {
        f.edit->setText(QString());
        bool negativePasted = false;
        const int steps = 1 + random.bounded(12);
        for (int step = 0; step < steps; ++step) {
            const QString before = f.edit->text();
            // Out of ten, three kinds type, one pastes, two step, one moves or deletes, and three
            // send a Ctrl command.
            const int kind = random.bounded(10);
            QString what;
            switch (kind) {
            case 0:
            case 1:
            case 2:
                what = pick(QStringLiteral("0123456789012345678901234567890.a- "));
                QTest::keyClicks(f.edit, what);
                break;
            case 3:
                what = randomPaste();
                paste(f.edit, what);
                break;
            case 4:
            case 5: {
                const Qt::Key key = random.bounded(2) ? Qt::Key_Up : Qt::Key_Down;
                what = key == Qt::Key_Up ? "Up" : "Down";
                holdArrow(f.edit, key, random.bounded(3));
                // An arrow on an empty edit must not make up a number. Otherwise the release has
                // to leave the whole text selected.
                if (before.isEmpty()) {
                    QVERIFY(f.edit->text().isEmpty());
                } else {
                    QCOMPARE(f.edit->selectedText(), f.edit->text());
                    // Min is checked for Down alone, since Up may leave a pasted negative number
                    // negative.
                    if (key == Qt::Key_Down)
                        QVERIFY2(f.edit->text().toInt() >= CountMin, qPrintable(before));
                }
                break;
            }
            case 6: {
                // With Shift, about one time in three, the moves extend a selection, so later
                // typing and pasting also replace parts of the text.
                static const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right,     Qt::Key_Home,
                                                Qt::Key_End,  Qt::Key_Backspace, Qt::Key_Delete};
                const Qt::Key key = moves[random.bounded(6)];
                what = QKeySequence(key).toString();
                QTest::keyClick(f.edit, key,
                                random.bounded(3) ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            }
            default: {
                // Cut and copy overwrite the clipboard, which does no harm here because paste()
                // fills it anew each time.
                static const Qt::Key commands[] = {Qt::Key_A, Qt::Key_X, Qt::Key_C, Qt::Key_Z};
                const Qt::Key key = commands[random.bounded(4)];
                what = "Ctrl+" + QKeySequence(key).toString();
                QTest::keyClick(f.edit, key, Qt::ControlModifier);
                break;
            }
            }

            const QString text = f.edit->text();
            const QString context = QStringLiteral("sequence %1: '%2' then %3 gave '%4'")
                                        .arg(sequence)
                                        .arg(before, what, text);
            // Stays set for the rest of the sequence, even if the text turns positive, since an
            // undo can bring the negative number back.
            if (kind == 3 && text.startsWith(u'-'))
                negativePasted = true;
            // An empty edit is a valid state and has no number to check.
            if (text.isEmpty())
                continue;
            bool ok = false;
            const qint64 value = text.toLongLong(&ok);
            // Writing the value out again must give the same text. "007" would parse as 7 but
            // differ, so left-over zeros, plus signs and blanks are caught too.
            QVERIFY2(ok && QString::number(value) == text, qPrintable(context));
            // The user enters at most ten characters; only a pasted hex number
            // wrapping to the lowest values comes back longer, written out by
            // the edit.
            QVERIFY2(text.size() <= CountLength || value < -999999999, qPrintable(context));
            // Only the upper limit holds after every step. There is no such check against Min,
            // because a typed 0 is allowed to stay.
            QVERIFY2(value <= CountMax, qPrintable(context));
            // Only pasted text brings a sign in; digits typed after it (and
            // Up, and Undo) keep the number negative.
            QVERIFY2(value >= 0 || negativePasted, qPrintable(context));
        }
    }
    QVERIFY(!emptyNotified);
}

QTEST_MAIN(TestIntegerEdit)
#include "tst_integeredit.moc"
