// SPDX-License-Identifier: MIT
#include "InternalFunctionInputWin.h"

#include "DialogLook.h"

#include "ui_InternalFunctionInputWin.h"

#include <QEvent>
#include <QPushButton>
#include <QShowEvent>

TInternalFunctionInput::TInternalFunctionInput(QWidget *owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::TInternalFunctionInput>())
{
    m_ui->setupUi(this);
    DialogLook::setFixedDialog(this);
    DialogLook::setUpBadge(m_ui->Label1, m_ui->Shape1, m_ui->Shape2);

    connect(m_ui->btnOk, &QPushButton::clicked, this, &TInternalFunctionInput::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TInternalFunctionInput::reject);
}

TInternalFunctionInput::~TInternalFunctionInput() = default;

void TInternalFunctionInput::setQuestion(const QString &text)
{
    m_ui->Q->setText(text);
}

void TInternalFunctionInput::setProposal(const QString &text)
{
    m_ui->A->setText(text);
}

QString TInternalFunctionInput::answer() const
{
    return m_ui->A->text();
}

void TInternalFunctionInput::FormActivate()
{
    // Entering the edit this way selects its whole text, so the first digit
    // typed replaces the proposal.
    m_ui->A->setFocus(Qt::ActiveWindowFocusReason);
}

bool TInternalFunctionInput::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TInternalFunctionInput::showEvent(QShowEvent *e)
{
    if (!e->spontaneous())
        DialogLook::centreOnScreen(this);
    QDialog::showEvent(e);
    // The window may show before it becomes active; have the focus ready.
    FormActivate();
}
