// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

class QKeyEvent;
class QShowEvent;

namespace Ui {
class TmessageFrm;
}

// The message dialog: a text in a frame next to the program's badge, and OK.
// The main window creates it for one message, shows it modally and destroys it.
// Enter and Escape both press OK; only the close box rejects the dialog.
class TmessageFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TmessageFrm(QWidget *owner = nullptr);
    ~TmessageFrm() override;

    // Shows text as it is, never as markup. Lines end with CR LF; long lines
    // wrap at word boundaries, and what does not fit the frame is cut off.
    void setMessage(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    std::unique_ptr<Ui::TmessageFrm> m_ui;
};
