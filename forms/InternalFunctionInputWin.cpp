#include "InternalFunctionInputWin.h"

#include "DialogLook.h"

#include <QEvent>
#include <QPushButton>
#include <QShowEvent>

TInternalFunctionInput::TInternalFunctionInput(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogLook::setFixedDialog(this);
    DialogLook::setUpBadge(ui.Label1, ui.Shape1, ui.Shape2);

    connect(ui.btnOk, &QPushButton::clicked, this, &TInternalFunctionInput::accept);
    connect(ui.btnCancel, &QPushButton::clicked, this, &TInternalFunctionInput::reject);
}

void TInternalFunctionInput::setQuestion(const QString &text)
{
    ui.Q->setText(text);
}

void TInternalFunctionInput::setProposal(const QString &text)
{
    ui.A->setText(text);
}

QString TInternalFunctionInput::answer() const
{
    return ui.A->text();
}

void TInternalFunctionInput::FormActivate()
{
    // Entering the edit this way selects its whole text, so the first digit
    // typed replaces the proposal.
    ui.A->setFocus(Qt::ActiveWindowFocusReason);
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
