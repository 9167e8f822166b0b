#pragma once
// TIntegerEdit: a single-line edit for whole numbers between Min and Max.
//
// Four handlers carry the behaviour, each hooked into QLineEdit:
//   KeyDown   (keyPressEvent, before the line edit sees the key): Up and Down
//             step the number by one, Down bounded by Min, Up by Max.
//   KeyPress  (keyPressEvent, for keys that type a character): only the digits
//             and the full stop get through; every other typed character is
//             swallowed. Keys the line edit treats as commands (Ctrl+C/X/V/Z/A,
//             Delete, Backspace, cursor keys) and keys a dialog needs (Enter,
//             Escape, Tab) are not typed characters and pass untouched.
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
// Entering the edit from the keyboard or from code selects the whole text,
// a mouse click does not.

#include <QLineEdit>

class TIntegerEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)

public:
    explicit TIntegerEdit(QWidget *parent = nullptr);

    int Min() const { return FMin; }
    void setMin(int value)
    {
        FMin = value;
        describeBounds();
    }
    int Max() const { return FMax; }
    void setMax(int value)
    {
        FMax = value;
        describeBounds();
    }

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // Tells screen readers the bounds, as the edit's accessible description.
    void describeBounds();
    void KeyDown(QKeyEvent *event);
    void KeyPress(QKeyEvent *event);
    void Change();
    void writeText(const QString &value);
    void writeStep(const QString &value);

    qint32 FMin = 0;
    qint32 FMax = 0;
    int changeDepth = 0;

    // Set by an arrow step, read when a key is released; one flag for every
    // edit in the program.
    static inline bool SelectOnKeyUp = false;
};
