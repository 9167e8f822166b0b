// The cost of the progress window: a run of 1000000000 games through the real
// window against the same run with a window that does nothing. Run it on a
// display, e.g.:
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

constexpr qint32 Games = 1000000000;

void run(benchmark::State &state, const ProgressFactory &factory)
{
    for (auto _ : state) {
        Repetitions[0] = Games;
        RunScenario(0, factory);
        benchmark::DoNotOptimize(Wins[0]);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(double(Games), benchmark::Counter::kIsIterationInvariantRate);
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

BENCHMARK(kernelOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(throughWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    StartUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
