// SPDX-License-Identifier: MIT
#include "aboutWin.h"

#include "DialogLook.h"

#include "ui_aboutWin.h"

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

Tabout::Tabout(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tabout>())
{
    m_ui->setupUi(this);

    DialogLook::setFixedDialog(this);

    // The badge strip follows the user's selection colour.
    m_ui->Panel2->setBackgroundRole(QPalette::Highlight);
    setPixelHeight(m_ui->Label1, 16);
    setPixelHeight(m_ui->logo, 29);

    // OK is both the default and the cancel button: Enter presses it and
    // Escape rejects the dialog, so both end with the same result.
    connect(m_ui->ok, &QPushButton::clicked, this, &Tabout::reject);

    FormCreate();
}

Tabout::~Tabout() = default;

void Tabout::FormCreate()
{
    m_ui->ver->setText(QStringLiteral("1.0.0.0"));
    m_ui->ver->adjustSize();
}

void Tabout::FormActivate()
{
    m_ui->ok->setFocus(Qt::ActiveWindowFocusReason);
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
