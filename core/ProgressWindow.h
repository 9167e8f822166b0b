// SPDX-License-Identifier: MIT
#pragma once
// What a simulation run needs of the window that shows its progress. The run
// creates the window through a factory, shows it, sets the bar, steps it once
// per 100000 games, and closes and destroys it however the run ends.

#include <functional>
#include <memory>

class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;
    virtual void showWindow() = 0;
    virtual void setMin(int value) = 0;
    virtual void setMax(int value) = 0;
    virtual void setStep(int value) = 0;
    virtual void stepIt() = 0;
    virtual void closeWindow() = 0;
};

using ProgressFactory = std::function<std::unique_ptr<ProgressWindow>()>;
