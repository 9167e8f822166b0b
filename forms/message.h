#pragma once

#include "ui_message.h"

#include <QDialog>

class QFrame;
class QKeyEvent;
class QLabel;
class QShowEvent;

// The look the message and count dialogs share: a badge in the highlight
// colour at the left with the white glyph "P()", and a thin frame in the
// highlight colour around the text to its right.
namespace DialogLook {

// Fixed size with title and close box only; the glyph's face and size; the
// text frame and the badge drawn as plain rectangles in the palette's colours,
// looked up each time they are painted, so they follow palette changes.
void setUp(QDialog *dialog, QLabel *glyph, QFrame *textFrame, QFrame *badge);
// The dialogs open in the middle of the screen the main window is on.
void centreOnScreen(QDialog *dialog);

} // namespace DialogLook

// The message dialog: a text in a frame next to the program's badge, and OK.
// The main window creates it for one message, shows it modally and destroys it.
// Enter and Escape both press OK; only the close box rejects the dialog.
class TmessageFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TmessageFrm(QWidget *owner = nullptr);

    // Shows text as it is, never as markup. Lines end with CR LF; long lines
    // wrap at word boundaries, and what does not fit the frame is cut off.
    void setMessage(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    Ui::TmessageFrm ui;
};
