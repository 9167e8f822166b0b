// SPDX-License-Identifier: MIT
#pragma once
// TIntegerEdit: a single-line edit for whole numbers between Min and Max.
//
// Four handlers carry the behaviour, each hooked into QLineEdit:
//   KeyDown   (keyPressEvent, before the line edit sees the key): Up and Down
//             step the number by one, Down bounded by Min, Up by Max.
//   KeyPress  (keyPressEvent, for keys that type a character): only the digits
//             and the full stop get through; every other character that the
//             line edit would insert is swallowed, whatever modifiers are held
//             (Ctrl+Shift with a joiner or direction mark included). Keys the
//             line edit treats as commands (Ctrl+C/X/Z/A, Delete, Backspace,
//             cursor keys) and keys a dialog needs (Enter, Escape, Tab) are not
//             typed characters and pass untouched; the paste keys paste within
//             the length limit (below).
//   KeyUp     (keyReleaseEvent): after an arrow step, releasing the key selects
//             the whole number.
//   Change    (every textChanged, whether typed, pasted or set in code): a
//             non-empty text is clamped to Max and rewritten in plain decimal
//             ("0042" -> "42", "$FF" -> "255"); text that is no number becomes
//             Min. Then changed() is emitted. An empty text is left alone and
//             emits nothing.
//
// changed() is the control's change notification; connect to it rather than
// to textChanged(), which also reports the raw text before it is normalised.
// Each rewrite of the text runs Change again at once, nested inside the first
// run, so a text that had to be rewritten emits changed() twice (once from the
// nested run, once from the outer one), both times with the final text.
//
// Min is enforced only by the Down step; a typed 0 stays until then.
//
// maxLength limits what the user enters: typed characters, pastes (keyboard,
// context menu, middle click), drops and input-method text are cut to fit.
// Text the edit writes itself (a step, a rewrite, Min, Max) and text set from
// code are never cut, so "999" + Up in a three-character edit with Max 1000
// reads "1000". The property hides QLineEdit's own, which would cut both.
//
// Pasted and dropped text may hold blanks, a sign or hexadecimal; Change
// rewrites it. A drag is taken only when its text reads as a number.
//
// Entering the edit from the keyboard or from code selects the whole text,
// a mouse click does not. The window becoming active again selects only when
// the edit did not have the focus as the window was left, so a cursor placed
// by a click stays where it was.

#include <QClipboard>
#include <QLineEdit>

class TIntegerEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

public:
    explicit TIntegerEdit(QWidget *parent = nullptr);

    int Min() const { return m_min; }
    void setMin(int value)
    {
        m_min = value;
        describeBounds();
    }
    int Max() const { return m_max; }
    void setMax(int value)
    {
        m_max = value;
        describeBounds();
    }
    // Hide QLineEdit's: the limit binds the user only.
    int maxLength() const;
    void setMaxLength(int length);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Tells screen readers the bounds, as the edit's accessible description.
    void describeBounds();
    void KeyDown(QKeyEvent *event);
    void KeyPress(QKeyEvent *event);
    void Change();
    void writeText(const QString &value);
    void takeOverBaseLimit();
    int roomForUser() const;
    void insertByUser(const QString &value);
    void pasteByUser(QClipboard::Mode mode);

    qint32 m_min = 0;
    qint32 m_max = 0;
    int m_changeDepth = 0;
    int m_maxLength;
    bool m_hadFocusWhenWindowLeft = false;

    // Set by an arrow step, read when a key is released; one flag for every
    // edit in the program.
    static inline bool SelectOnKeyUp = false;
};
