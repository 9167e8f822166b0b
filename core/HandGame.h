// SPDX-License-Identifier: MIT
#pragma once
// The game played by hand, one step at a time, with a tally per strategy.
// Doors are numbered 0, 1, 2 for A, B, C. Every random choice (the car's door,
// the host's door when the pick hides the car, and the picks of games played
// in bulk) comes from a door source, by default the program's random stream.
// Nothing here touches the scenario state of the simulation.

#include <QList>
#include <QtGlobal>

#include <functional>

class HandGame
{
public:
    static constexpr int Doors = 3;
    static constexpr int NoDoor = -1;
    // The interval of a share is given from this many games on.
    static constexpr qint64 IntervalFromGames = 10;
    // The 97.5th percentile of the standard normal distribution.
    static constexpr double Z95 = 1.959963984540054;

    enum class Step { Pick, Decide, Done };
    enum class Strategy { Keep = 0, Switch = 1 };

    // Returns a uniformly drawn integer in [0, count).
    using DoorSource = std::function<int(int count)>;

    struct Tally
    {
        qint64 games = 0;
        qint64 wins = 0;

        double share() const { return games ? double(wins) / double(games) : 0.0; }
        bool hasInterval() const { return games >= IntervalFromGames; }
    };

    struct Interval
    {
        double low = 0;
        double high = 0;
    };

    // One of the nine equally likely (car, first pick) pairs.
    struct Case
    {
        int car = 0;
        int pick = 0;
        QList<int> hostDoors; // the doors the host may open, in door order
        bool keepWins = false;
        bool switchWins = false;
    };

    // Draws from the program's random stream.
    static DoorSource programStream();

    explicit HandGame(DoorSource source = programStream());

    // Starts a game: draws the car's door and waits for the first pick.
    void newGame();
    // Step Pick only: takes the first pick, and the host opens a door that
    // is neither the pick nor the car's.
    void pick(int door);
    // Step Decide only: keeps or switches, ends the game and counts it.
    void decide(Strategy strategy);

    Step step() const { return m_step; }
    int car() const { return m_car; }
    int firstPick() const { return m_pick; }
    int opened() const { return m_opened; }
    // The door the contestant holds: the first pick, or after a switch the other closed door.
    int chosen() const { return m_chosen; }
    // Step Done only: the strategy played and whether it won.
    Strategy strategy() const { return m_strategy; }
    bool won() const { return m_chosen == m_car; }

    // Plays `games` whole games with `strategy`, each with a drawn car and a
    // drawn first pick, and counts them. The game on the table is left alone.
    void playMany(Strategy strategy, int games);

    const Tally &tally(Strategy strategy) const { return m_tally[int(strategy)]; }
    void resetTally();

    // The Wilson score interval of wins out of games at the given z: the
    // shares p at which |wins/games - p| <= z * sqrt(p (1 - p) / games).
    static Interval wilson(qint64 wins, qint64 games, double z = Z95);

    // The nine pairs, row car * 3 + pick.
    static QList<Case> nineCases();
    static int caseRow(int car, int pick) { return car * Doors + pick; }

private:
    // The door the host opens for this car and pick.
    int hostDoor(int car, int pick);
    static int otherClosed(int pick, int opened) { return Doors * (Doors - 1) / 2 - pick - opened; }

    DoorSource m_source;
    Step m_step = Step::Pick;
    int m_car = NoDoor;
    int m_pick = NoDoor;
    int m_opened = NoDoor;
    int m_chosen = NoDoor;
    Strategy m_strategy = Strategy::Keep;
    Tally m_tally[2];
};
