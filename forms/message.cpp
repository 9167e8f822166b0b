#include "message.h"

#include "DialogLook.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShowEvent>

TmessageFrm::TmessageFrm(QWidget *owner) : QDialog(owner)
{
    ui.setupUi(this);
    DialogLook::setFixedDialog(this);
    DialogLook::setUpBadge(ui.Label1, ui.Shape1, ui.Shape2);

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
