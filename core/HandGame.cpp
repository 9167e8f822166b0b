// SPDX-License-Identifier: MIT
#include "HandGame.h"

#include "RunTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Plays the three-door game over a supplied source of draws, stepwise or in bulk, and computes the
// score interval and the table of cases. A stepwise game runs newGame(), pick(), decide(); m_step
// guards that order, and a call out of turn throws before anything changes. hostDoor() serves both
// ways of playing, and both add to the same tallies.
HandGame::DoorSource HandGame::programStream()
{
    return [](int count) { return RandomRange(0, count); };
}

HandGame::HandGame(DoorSource source) : m_source(std::move(source))
{
    newGame();
}

void HandGame::newGame()
{
    // Drawn before the other fields are reset, so if the source throws, the game on the table
    // stays as it was.
    m_car = m_source(Doors);
    m_pick = m_opened = m_chosen = NoDoor;
    m_strategy = Strategy::Keep;
    m_step = Step::Pick;
}

int HandGame::hostDoor(int car, int pick)
{
    // The door numbers add up to 3, so car 0 and pick 2 leave door 1. No draw is used here.
    if (car != pick)
        return otherClosed(car, pick);
    // The pick hides the car: either of the other two, drawn.
    const int nth = m_source(Doors - 1);
    // Skips over the pick: with pick 1, draws 0 and 1 give doors 0 and 2.
    return nth < pick ? nth : nth + 1;
}

void HandGame::pick(int door)
{
    if (m_step != Step::Pick)
        throw std::logic_error("a door is picked once per game");
    if (door < 0 || door >= Doors)
        throw std::out_of_range("no such door");
    m_pick = m_chosen = door;
    m_opened = hostDoor(m_car, m_pick);
    m_step = Step::Decide;
}

void HandGame::decide(Strategy strategy)
{
    if (m_step != Step::Decide)
        throw std::logic_error("keep or switch after the host has opened a door");
    m_strategy = strategy;
    if (strategy == Strategy::Switch)
        m_chosen = otherClosed(m_pick, m_opened);
    m_step = Step::Done;
    Tally &t = m_tally[int(strategy)];
    ++t.games;
    // won() compares m_chosen with the car, so the switch above has to come first.
    t.wins += won() ? 1 : 0;
}

void HandGame::playMany(Strategy strategy, int games)
{
    Tally &t = m_tally[int(strategy)];
    for (int i = 0; i < games; ++i) {
        const int car = m_source(Doors);
        const int pick = m_source(Doors);
        const int opened = hostDoor(car, pick);
        const int chosen = strategy == Strategy::Switch ? otherClosed(pick, opened) : pick;
        ++t.games;
        t.wins += chosen == car ? 1 : 0;
    }
}

void HandGame::resetTally()
{
    m_tally[0] = m_tally[1] = Tally{};
}

HandGame::Interval HandGame::wilson(qint64 wins, qint64 games, double z)
{
    if (games <= 0)
        return {0.0, 1.0};
    const double n = double(games);
    const double p = double(wins) / n;
    const double z2 = z * z;
    // For 5 wins in 10 games and z = 2 the denominator is 1.4, the centre 0.5 and half about
    // 0.267, giving roughly 0.233 to 0.767.
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    const double half = z / denominator * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    // At 0 and at all wins one end is exactly the edge; keep rounding from
    // putting it a hair beyond.
    return {wins == 0 ? 0.0 : std::max(0.0, centre - half),
            wins == games ? 1.0 : std::min(1.0, centre + half)};
}

QList<HandGame::Case> HandGame::nineCases()
{
    QList<Case> cases;
    for (int car = 0; car < Doors; ++car) {
        for (int pick = 0; pick < Doors; ++pick) {
            Case c;
            c.car = car;
            c.pick = pick;
            for (int door = 0; door < Doors; ++door) {
                if (door != car && door != pick)
                    c.hostDoors << door;
            }
            c.keepWins = pick == car;
            // Switching takes the door that is neither the pick nor the opened one.
            c.switchWins = otherClosed(pick, c.hostDoors.front()) == car;
            // Where the pick hides the car the list holds two doors; the first will do, since
            // switching loses with either.
            cases << c;
        }
    }
    return cases;
}
