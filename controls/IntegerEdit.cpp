#include "IntegerEdit.h"

#include "RunTime.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

// The characters that may be typed; anything else typed is dropped. The full
// stop gets through, and Change then finds no number and falls back to Min.
QString allowedPart(const QString &typed)
{
    static const QString allowed = QStringLiteral("0123456789\b.");
    QString kept;
    for (const QChar c : typed) {
        if (allowed.contains(c))
            kept += c;
    }
    return kept;
}

// Whether the line edit would insert the key's text rather than treat the key
// as a command; the same distinction QLineEdit itself makes.
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return text.front().category() != QChar::Other_Control;
}

// Stepping wraps around at the ends of the 32-bit range.
qint32 stepped(qint32 value, qint32 delta)
{
    return static_cast<qint32>(static_cast<quint32>(value) + static_cast<quint32>(delta));
}

// Change nests at most three levels deep on its own (a rewrite to Max inside a
// rewrite to Min inside the first run); one level is spare.
constexpr int MaxChangeDepth = 4;

} // namespace

TIntegerEdit::TIntegerEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TIntegerEdit::Change);
}

void TIntegerEdit::describeBounds()
{
    setAccessibleDescription(tr("Ett heltal från %1 till %2").arg(FMin).arg(FMax));
}

void TIntegerEdit::keyPressEvent(QKeyEvent *event)
{
    KeyDown(event);
    if (typesCharacter(event))
        KeyPress(event);
    else
        QLineEdit::keyPressEvent(event);

    // QLineEdit has no use for Up and Down and would pass them on to the
    // window; they are this edit's keys.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        event->accept();
}

void TIntegerEdit::KeyDown(QKeyEvent *event)
{
    SelectOnKeyUp = false;
    const bool up = event->key() == Qt::Key_Up;
    if (!up && event->key() != Qt::Key_Down)
        return;

    try {
        if (up) {
            writeStep(IntToStr(stepped(StrToInt(text()), 1)));
            if (StrToInt(text()) > FMax)
                writeStep(IntToStr(FMax));
        } else {
            writeStep(IntToStr(stepped(StrToInt(text()), -1)));
            if (StrToInt(text()) < FMin)
                writeStep(IntToStr(FMin));
        }
        SelectOnKeyUp = true;
    } catch (const ConversionError &) {
        writeText(QString());
    }
}

void TIntegerEdit::KeyPress(QKeyEvent *event)
{
    const QString typed = event->text();
    const QString kept = allowedPart(typed);
    if (kept == typed) {
        QLineEdit::keyPressEvent(event);
    } else if (kept.isEmpty()) {
        event->accept(); // swallowed: neither the edit nor the window sees it
    } else {
        QKeyEvent filtered(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), kept,
                           event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&filtered);
        event->setAccepted(filtered.isAccepted());
    }
}

void TIntegerEdit::keyReleaseEvent(QKeyEvent *event)
{
    // KeyUp. With auto-repeat, releases arrive between the repeated presses;
    // only the final release selects.
    if (SelectOnKeyUp && !event->isAutoRepeat())
        selectAll();
    QLineEdit::keyReleaseEvent(event);
}

void TIntegerEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Input methods commit typed text here instead of in key events; the same
    // characters are kept.
    const QString commit = event->commitString();
    const QString kept = allowedPart(commit);
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void TIntegerEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
    case Qt::ActiveWindowFocusReason:
        selectAll();
        break;
    default: // mouse, popup menu, ...: leave the cursor where it is
        break;
    }
}

void TIntegerEdit::Change()
{
    if (text().isEmpty())
        return;
    // A rewrite runs Change again, nested; writing an equal text is no rewrite,
    // so the nesting normally ends one or two levels down. Only a maxLength
    // too short for Min or Max could make the rewrites chase each other.
    if (changeDepth >= MaxChangeDepth)
        return;
    const QScopedValueRollback<int> depth(changeDepth, changeDepth + 1);

    try {
        if (StrToInt(text()) > FMax)
            writeText(IntToStr(FMax));
        writeText(IntToStr(StrToInt(text())));
    } catch (const ConversionError &) {
        writeText(IntToStr(FMin));
    }
    emit changed();
}

void TIntegerEdit::writeText(const QString &value)
{
    // setText would move the cursor and drop the undo history even for an
    // equal text, so an equal text is not written at all. A rewrite keeps the
    // cursor's distance from the end of the text: stripping a typed leading
    // zero leaves the cursor before the same digit as before.
    if (value == text())
        return;
    const int fromEnd = static_cast<int>(text().size()) - cursorPosition();
    setText(value);
    const int length = static_cast<int>(text().size());
    setCursorPosition(qBound(0, length - fromEnd, length));
}

void TIntegerEdit::writeStep(const QString &value)
{
    // A step may need a character more than maxLength allows (999 + 1 in a
    // three-character edit). QLineEdit would cut "1000" to "100"; with the
    // limit lifted for the moment, Change brings it back to Max instead.
    const int limit = maxLength();
    if (value.size() <= limit) {
        writeText(value);
        return;
    }
    setMaxLength(static_cast<int>(value.size()));
    writeText(value);
    setMaxLength(limit);
}
