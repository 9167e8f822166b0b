// SPDX-License-Identifier: MIT
#include "message.h"

#include "DialogLook.h"

#include "ui_message.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShowEvent>

TmessageFrm::TmessageFrm(QWidget *owner) : QDialog(owner), m_ui(std::make_unique<Ui::TmessageFrm>())
{
    m_ui->setupUi(this);
    DialogLook::setFixedDialog(this);
    DialogLook::setUpBadge(m_ui->Label1, m_ui->Shape1, m_ui->Shape2);

    connect(m_ui->btnOk, &QPushButton::clicked, this, &TmessageFrm::accept);
}

TmessageFrm::~TmessageFrm() = default;

void TmessageFrm::setMessage(const QString &text)
{
    // The label shows plain text only, so a '<' is just a character. Its text
    // layout reads CR LF as one line end, and an empty line between two of
    // them stays.
    m_ui->I->setText(text);
}

void TmessageFrm::keyPressEvent(QKeyEvent *e)
{
    // OK is the cancel button as well: Escape presses it, so the message
    // closes with OK whichever key the user takes.
    if (e->matches(QKeySequence::Cancel)) {
        m_ui->btnOk->click();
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
