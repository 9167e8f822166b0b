// SPDX-License-Identifier: MIT
#include "IntegerEdit.h"

#include "RunTime.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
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
// as a command; the same test QLineEdit itself makes. Joiners, direction marks
// and other format characters are inserted whatever the modifiers, since input
// methods and some layouts send them with Ctrl+Shift held.
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Whether dragged text reads as a number; only such text is taken by a drop.
bool holdsNumber(const QMimeData *data)
{
    if (!data || !data->hasText())
        return false;
    try {
        StrToInt(data->text());
        return true;
    } catch (const ConversionError &) {
        return false;
    }
}

// Takes the menu entry off QLineEdit's paste; true when the entry was the
// paste entry. Depending on the Qt version the entry is connected by member
// pointer or by method name.
bool disconnectsPaste(QAction *entry, QLineEdit *edit)
{
    if (QObject::disconnect(entry, &QAction::triggered, edit, &QLineEdit::paste))
        return true;
    const QMetaObject &lineEdit = QLineEdit::staticMetaObject;
    const QMetaMethod paste = lineEdit.method(lineEdit.indexOfSlot("paste()"));
    return QObject::disconnect(entry, QMetaMethod::fromSignal(&QAction::triggered), edit, paste);
}

// QLineEdit's own limit stays at its largest so that it never cuts a text.
constexpr int NoLimit = 32767;

// Stepping wraps around at the ends of the 32-bit range.
qint32 stepped(qint32 value, qint32 delta)
{
    return static_cast<qint32>(static_cast<quint32>(value) + static_cast<quint32>(delta));
}

// Change nests at most three levels deep on its own (a rewrite to Max inside a
// rewrite to Min inside the first run); one level is spare.
constexpr int MaxChangeDepth = 4;

} // namespace

TIntegerEdit::TIntegerEdit(QWidget *parent) : QLineEdit(parent), m_maxLength(NoLimit)
{
    QLineEdit::setMaxLength(NoLimit);
    connect(this, &QLineEdit::textChanged, this, &TIntegerEdit::Change);
}

void TIntegerEdit::describeBounds()
{
    setAccessibleDescription(tr("Ett heltal från %1 till %2").arg(m_min).arg(m_max));
}

int TIntegerEdit::maxLength() const
{
    return QLineEdit::maxLength() != NoLimit ? QLineEdit::maxLength() : m_maxLength;
}

void TIntegerEdit::setMaxLength(int length)
{
    m_maxLength = qBound(0, length, NoLimit);
    takeOverBaseLimit();
}

void TIntegerEdit::takeOverBaseLimit()
{
    // A limit set through QLineEdit's own setter becomes this edit's limit.
    if (QLineEdit::maxLength() != NoLimit) {
        m_maxLength = QLineEdit::maxLength();
        QLineEdit::setMaxLength(NoLimit);
    }
}

int TIntegerEdit::roomForUser() const
{
    return maxLength() - static_cast<int>(text().size() - selectedText().size());
}

void TIntegerEdit::insertByUser(const QString &value)
{
    // Like QLineEdit's insertion, except that a text already at (or, written by
    // the edit, beyond) the limit takes nothing and keeps its selection.
    takeOverBaseLimit();
    const int room = roomForUser();
    if (room <= 0 && !value.isEmpty())
        return;
    insert(value.left(room));
}

void TIntegerEdit::pasteByUser(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (!pasted.isEmpty() || hasSelectedText())
        insertByUser(pasted);
}

void TIntegerEdit::keyPressEvent(QKeyEvent *event)
{
    KeyDown(event);
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where there is one, as in
        // QLineEdit.
        const bool selection = event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        pasteByUser(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
    } else if (typesCharacter(event)) {
        KeyPress(event);
    } else {
        QLineEdit::keyPressEvent(event);
    }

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
            writeText(IntToStr(stepped(StrToInt(text()), 1)));
            if (StrToInt(text()) > m_max)
                writeText(IntToStr(m_max));
        } else {
            writeText(IntToStr(stepped(StrToInt(text()), -1)));
            if (StrToInt(text()) < m_min)
                writeText(IntToStr(m_min));
        }
        SelectOnKeyUp = true;
    } catch (const ConversionError &) {
        writeText(QString());
    }
}

void TIntegerEdit::KeyPress(QKeyEvent *event)
{
    // Swallowed when nothing is left: neither the edit nor the window sees it.
    event->accept();
    const QString kept = allowedPart(event->text());
    if (!kept.isEmpty() && !isReadOnly())
        insertByUser(kept);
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
    QString kept = allowedPart(commit);
    if (!kept.isEmpty()) {
        takeOverBaseLimit();
        kept.truncate(qMax(0, roomForUser()));
    }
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
    // Coming back to a window the edit had the focus in leaves the cursor and
    // the selection as the user left them.
    const bool returning =
        event->reason() == Qt::ActiveWindowFocusReason && m_hadFocusWhenWindowLeft;
    m_hadFocusWhenWindowLeft = false;
    QLineEdit::focusInEvent(event);
    if (returning)
        return;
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

void TIntegerEdit::focusOutEvent(QFocusEvent *event)
{
    m_hadFocusWhenWindowLeft = event->reason() == Qt::ActiveWindowFocusReason;
    QLineEdit::focusOutEvent(event);
}

void TIntegerEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // QLineEdit's menu, with its paste entry taking the limit into account.
    QMenu *menu = createStandardContextMenu();
    for (QAction *entry : menu->actions()) {
        if (disconnectsPaste(entry, this))
            connect(entry, &QAction::triggered, this,
                    [this] { pasteByUser(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TIntegerEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection (X11); QLineEdit would not cut it
    // to the limit.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteByUser(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TIntegerEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (holdsNumber(event->mimeData()))
        QLineEdit::dragEnterEvent(event);
    else
        event->ignore();
}

void TIntegerEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (holdsNumber(event->mimeData()))
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void TIntegerEdit::dropEvent(QDropEvent *event)
{
    // A drop is a paste at the drop point: text that reads as a number, cut to
    // the room left, then rewritten by Change.
    if (!holdsNumber(event->mimeData()) || isReadOnly()) {
        event->ignore();
        return;
    }
    takeOverBaseLimit();
    // A drop from elsewhere goes in beside the selection; a move within the
    // edit takes the selected text out first.
    const int kept = static_cast<int>(text().size()) -
                     (event->source() == this ? static_cast<int>(selectedText().size()) : 0);
    const int room = maxLength() - kept;
    if (room <= 0) {
        event->ignore();
        return;
    }
    QMimeData cut;
    cut.setText(event->mimeData()->text().left(room));
    QDropEvent fitted(event->position(), event->possibleActions(), &cut, event->buttons(),
                      event->modifiers(), event->type());
    fitted.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&fitted);
    event->setDropAction(fitted.dropAction());
    event->setAccepted(fitted.isAccepted());
}

void TIntegerEdit::Change()
{
    if (text().isEmpty())
        return;
    // A rewrite runs Change again, nested; writing an equal text is no rewrite,
    // so the nesting ends one to three levels down. The depth guard is a
    // safety net should a rewrite ever fail to settle.
    if (m_changeDepth >= MaxChangeDepth)
        return;
    const QScopedValueRollback<int> depth(m_changeDepth, m_changeDepth + 1);

    try {
        if (StrToInt(text()) > m_max)
            writeText(IntToStr(m_max));
        writeText(IntToStr(StrToInt(text())));
    } catch (const ConversionError &) {
        writeText(IntToStr(m_min));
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
    takeOverBaseLimit();
    const int fromEnd = static_cast<int>(text().size()) - cursorPosition();
    setText(value);
    const int length = static_cast<int>(text().size());
    setCursorPosition(qBound(0, length - fromEnd, length));
}
