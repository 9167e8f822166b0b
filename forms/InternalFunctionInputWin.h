// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

class QEvent;
class QShowEvent;

namespace Ui {
class TInternalFunctionInput;
}

// The count dialog: a question next to the program's badge and an integer
// edit for the answer. The main window creates it, puts in the question and
// a proposed count, shows it modally and reads the edit's text afterwards.
// OK (or Enter) accepts; Avbryt, Escape and the close box reject.
class TInternalFunctionInput : public QDialog
{
    Q_OBJECT

public:
    explicit TInternalFunctionInput(QWidget *owner = nullptr);
    ~TInternalFunctionInput() override;

    void setQuestion(const QString &text);
    void setProposal(const QString &text);
    QString answer() const;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormActivate();

    std::unique_ptr<Ui::TInternalFunctionInput> m_ui;
};
