// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>

class QEvent;
class QShowEvent;

namespace Ui {
class Tabout;
}

// The about dialog: the program's name, version, maker and licence.
// Shown modally from the main window's help menu and destroyed when closed.
class Tabout : public QDialog
{
    Q_OBJECT

public:
    explicit Tabout(QWidget *parent = nullptr);
    ~Tabout() override;

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    void FormActivate();

    std::unique_ptr<Ui::Tabout> m_ui;
};
