// SPDX-License-Identifier: MIT
#include "DialogLook.h"

#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QScreen>

namespace {

// Paints the frame it is installed on as a rectangle shape: filled with one
// colour of the palette and outlined by a one-pixel line in the highlight
// colour, the same under every widget style. The colours are read from the
// palette at each paint, so a change of the user's colours shows at once.
class RectangleShape : public QObject
{
public:
    RectangleShape(QFrame *shape, QPalette::ColorRole fill) : QObject(shape), m_fill(fill)
    {
        shape->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::Paint)
            return QObject::eventFilter(watched, e);
        auto *shape = static_cast<QWidget *>(watched);
        const QPalette &palette = shape->palette();
        QPainter painter(shape);
        painter.setPen(palette.color(QPalette::Highlight));
        painter.setBrush(palette.color(m_fill));
        painter.drawRect(shape->rect().adjusted(0, 0, -1, -1));
        return true;
    }

private:
    QPalette::ColorRole m_fill;
};

} // namespace

namespace DialogLook {

void setFixedDialog(QDialog *dialog, CloseBox closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Shown)
        flags |=
            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    dialog->setWindowFlags(flags);
    dialog->setFixedSize(dialog->size());
}

void centreOnScreen(QWidget *window)
{
    const QWidget *owner = window->parentWidget();
    const QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setUpBadge(QLabel *glyph, QFrame *textFrame, QFrame *badge)
{
    // Designer keeps font sizes in points; the glyph is 29 pixels high on any
    // screen. Where Arial Narrow is missing, a condensed face of the same
    // height takes its place.
    QFont font = glyph->font();
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow")});
    font.setPixelSize(29);
    glyph->setFont(font);

    new RectangleShape(textFrame, QPalette::Window);
    new RectangleShape(badge, QPalette::Highlight);
}

} // namespace DialogLook
