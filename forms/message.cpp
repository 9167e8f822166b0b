#include "message.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShowEvent>

namespace {

// Paints the frame it is installed on as a rectangle shape: filled with one
// colour of the palette and outlined by a one-pixel line in the highlight
// colour, the same under every widget style. The colours are read from the
// palette at each paint, so a change of the user's colours shows at once.
class RectangleShape : public QObject
{
public:
    RectangleShape(QFrame *shape, QPalette::ColorRole fill) : QObject(shape), fill(fill)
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
        painter.setBrush(palette.color(fill));
        painter.drawRect(shape->rect().adjusted(0, 0, -1, -1));
        return true;
    }

private:
    QPalette::ColorRole fill;
};

} // namespace

namespace DialogLook {

void setUp(QDialog *dialog, QLabel *glyph, QFrame *textFrame, QFrame *badge)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(dialog->size());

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

void centreOnScreen(QDialog *dialog)
{
    const QWidget *owner = dialog->parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

} // namespace DialogLook

TmessageFrm::TmessageFrm(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogLook::setUp(this, ui.Label1, ui.Shape1, ui.Shape2);

    connect(ui.btnOk, &QPushButton::clicked, this, &TmessageFrm::accept);
}

void TmessageFrm::setMessage(const QString &text)
{
    // The label shows plain text only, so a '<' is just a character. Its text
    // layout reads CR LF as one line end, and an empty line between two of
    // them stays.
    ui.I->setText(text);
}

void TmessageFrm::keyPressEvent(QKeyEvent *e)
{
    // OK is the cancel button as well: Escape presses it, so the message
    // closes with OK whichever key the user takes.
    if (e->matches(QKeySequence::Cancel)) {
        ui.btnOk->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TmessageFrm::showEvent(QShowEvent *e)
{
    if (!e->spontaneous())
        DialogLook::centreOnScreen(this);
    QDialog::showEvent(e);
}
