#pragma once

#include "ui_aboutWin.h"

#include <QDialog>

class QEvent;
class QShowEvent;

// The about dialog: the program's name, version, maker and licence.
// Shown modally from the main window's help menu and destroyed when closed.
class Tabout : public QDialog
{
    Q_OBJECT

public:
    explicit Tabout(QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void FormCreate();
    void FormActivate();

    Ui::Tabout ui;
};
