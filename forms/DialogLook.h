// SPDX-License-Identifier: MIT
#pragma once
// How the program's windows look and where they open, in one place: the
// window flags of a fixed-size dialog, centring on the screen, and the look
// the message and count dialogs share (a badge in the highlight colour at the
// left with the white glyph "P()", and a thin frame in the highlight colour
// around the text to its right).

class QDialog;
class QFrame;
class QLabel;
class QWidget;

namespace DialogLook {

enum class CloseBox { Shown, Hidden };

// A dialog of fixed size with a title bar and, unless hidden, a close box.
void setFixedDialog(QDialog *dialog, CloseBox closeBox = CloseBox::Shown);

// Moves a window to the middle of its owner's screen (its own screen when it
// has no owner). Call before the window shows, or on its first show event.
void centreOnScreen(QWidget *window);

// The glyph's face and size; the text frame and the badge drawn as plain
// rectangles in the palette's colours, looked up each time they are painted,
// so they follow palette changes.
void setUpBadge(QLabel *glyph, QFrame *textFrame, QFrame *badge);

} // namespace DialogLook
