// SPDX-License-Identifier: MIT
// The cost of the progress window: a run of 1000000000 games through the real
// window against the same run with a window that does nothing, and the same
// for a run of 99999 games, where what is left is the window's own cost:
// being created, waiting until it is on screen, painting and closing. Run it
// on a display, e.g.:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/test/bench/chans_window_bench
#include "Scenario.h"
#include "progress.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class NoWindow : public ProgressWindow
{
public:
    void showWindow() override {}
    void setMin(int) override {}
    void setMax(int) override {}
    void setStep(int) override {}
    void stepIt() override { benchmark::ClobberMemory(); }
    void closeWindow() override {}
};

void run(benchmark::State &state, const ProgressFactory &factory)
{
    const auto games = qint32(state.range(0));
    for (auto _ : state) {
        Repetitions[0] = games;
        runScenario(0, factory);
        benchmark::DoNotOptimize(Wins[0]);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(double(games), benchmark::Counter::kIsIterationInvariantRate);
}

void kernelOnly(benchmark::State &state)
{
    run(state, [] { return std::make_unique<NoWindow>(); });
}

void throughWindow(benchmark::State &state)
{
    run(state, [] { return std::make_unique<TprogressFrm>(); });
}

} // namespace

// Interleaved, so that both rows of a pair see the machine in the same state.
BENCHMARK(kernelOnly)->Arg(1000000000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(throughWindow)
    ->Arg(1000000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();
BENCHMARK(kernelOnly)->Arg(99999)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(throughWindow)->Arg(99999)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
