// SPDX-License-Identifier: MIT
#pragma once
// TplayFrm: the learner plays the game by hand. Pick a door (click it, or
// press A, B, C or 1, 2, 3), watch the host open a door with a toy car, then
// keep or switch; all doors open and the result is shown. The window keeps a
// tally per strategy with the share's 95 % Wilson interval beside the exact
// values, can play 100 games at once, and shows the nine equally likely cases
// with the row of the last game highlighted.
//
// A non-modal window of its own; it never touches the simulation's scenario
// state. The leaves swing open unless the window's check box or the style's
// widget animation duration (0 where the desktop asks for no animation) says
// otherwise.

#include "HandGame.h"
#include <QWidget>

#include <memory>

class QTableWidget;
class TDoor;

namespace Ui {
class TplayFrm;
}

class TplayFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TplayFrm(QWidget *parent = nullptr,
                      HandGame::DoorSource doors = HandGame::programStream());
    ~TplayFrm() override;

    const HandGame &game() const { return m_game; }

    // Whether doors swing open rather than open at once.
    bool animates() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void newGame();
    void doorPressed(int door);
    void pickDoor(int door);
    void decide(HandGame::Strategy strategy);
    void playMany();
    void resetTally();
    void showWhy(bool shown);

    // What the window shows once the doors of a step stand open.
    void showNewGame();
    void showDecision();
    void showResult();
    void showTally();
    void fillWhyTable();
    void fitTable(QTableWidget *table);

    void openDoors(const QList<int> &doors);
    void doorOpened();
    // Sets the step text and tells assistive technology about the new step.
    void announce(const QString &text);

    TDoor *door(int index) const;
    static QString letter(int door);
    QString percent(double share) const;

    std::unique_ptr<Ui::TplayFrm> m_ui;
    HandGame m_game;
    TDoor *m_doors[HandGame::Doors];
    int m_doorsOpening = 0;
};
