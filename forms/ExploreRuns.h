// SPDX-License-Identifier: MIT
#pragma once
// The exploring windows play on the program's random stream in a worker
// thread, and the stream serves one run at a time. Each window enrols a way to
// stop its run (cancel it and wait until the worker has let go of the stream);
// whatever is about to play on the stream calls stopAll() first. Used from the
// user-interface thread only.

#include <functional>

class QObject;

namespace ExploreRuns {

void enrol(const QObject *owner, std::function<void()> stop);
void withdraw(const QObject *owner);
void stopAll();

} // namespace ExploreRuns
