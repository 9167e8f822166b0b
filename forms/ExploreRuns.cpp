// SPDX-License-Identifier: MIT
#include "ExploreRuns.h"

#include <utility>
#include <vector>

namespace {

struct Enrolled
{
    const QObject *owner;
    std::function<void()> stop;
};

std::vector<Enrolled> &enrolled()
{
    static std::vector<Enrolled> list;
    return list;
}

} // namespace

namespace ExploreRuns {

void enrol(const QObject *owner, std::function<void()> stop)
{
    enrolled().push_back({owner, std::move(stop)});
}

void withdraw(const QObject *owner)
{
    std::erase_if(enrolled(), [owner](const Enrolled &e) { return e.owner == owner; });
}

void stopAll()
{
    // A copy, so a stop that withdraws a window cannot upset the walk.
    const std::vector<Enrolled> list = enrolled();
    for (const Enrolled &e : list)
        e.stop();
}

} // namespace ExploreRuns
