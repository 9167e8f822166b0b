#include "aboutWin.h"

#include "DialogLook.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Designer stores font sizes in points; these labels are drawn at fixed
// pixel heights whatever the screen's resolution.
void setPixelHeight(QLabel *label, int pixels)
{
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
}

} // namespace

Tabout::Tabout(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);

    DialogLook::setFixedDialog(this);

    // The badge strip follows the user's selection colour.
    ui.Panel2->setBackgroundRole(QPalette::Highlight);
    setPixelHeight(ui.Label1, 16);
    setPixelHeight(ui.logo, 29);

    // OK is both the default and the cancel button: Enter presses it and
    // Escape rejects the dialog, so both end with the same result.
    connect(ui.ok, &QPushButton::clicked, this, &Tabout::reject);

    FormCreate();
}

void Tabout::FormCreate()
{
    ui.ver->setText(QStringLiteral("1.0.0.0"));
    ui.ver->adjustSize();
}

void Tabout::FormActivate()
{
    ui.ok->setFocus(Qt::ActiveWindowFocusReason);
}

bool Tabout::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void Tabout::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the screen rather than over the main window.
    if (!e->spontaneous())
        DialogLook::centreOnScreen(this);
    // The window may show before it becomes active; have the focus ready.
    FormActivate();
}
