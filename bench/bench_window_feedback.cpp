// What the window adds: start-up to a shown MainWindow, and a planning that fails its first
// 20000 attempts with the window's feedback (progress bar, status, events taken per attempt)
// against the same planning, from the same seed, with feedback that does nothing.
#include "app/MainWindow.h"
#include "app/PlayImage.h"
#include "core/ProgramState.h"
#include "core/RandomSource.h"
#include "core/SequenceLength.h"
#include "sequence/SegmentPlanner.h"
#include "support/SilentPlannerFeedback.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

namespace yammle {

namespace {

// 8000 ms cut into 117 segments of at least 65 %: no attempt can pass before the planner has
// shortened the sequence several times.
ProgramState hardPlanning() {
    ProgramState state;
    state.settings.segmentCountSetting = 100;
    state.settings.minSegmentPercent = 65;
    setLengthFromDuration(state.settings, state.appState, 8000);
    return state;
}

void planWith(benchmark::State& benchmarkState, PlannerFeedback& feedback) {
    for (auto _ : benchmarkState) {
        benchmarkState.PauseTiming();
        ProgramState state = hardPlanning();
        MersenneRandomSource random(7);
        benchmarkState.ResumeTiming();
        benchmark::DoNotOptimize(planSequence(state, random, feedback));
        benchmarkState.counters["finalDurationMs"] = state.settings.durationMs;
    }
}

void BM_HardPlanningSilentFeedback(benchmark::State& benchmarkState) {
    SilentPlannerFeedback feedback;
    planWith(benchmarkState, feedback);
}
BENCHMARK(BM_HardPlanningSilentFeedback)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HardPlanningWindowFeedback(benchmark::State& benchmarkState) {
    MainWindow window(makePlayImage());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        benchmarkState.SkipWithError("the window was not shown");
        return;
    }
    planWith(benchmarkState, window);
}
BENCHMARK(BM_HardPlanningWindowFeedback)->Unit(benchmark::kMillisecond)->Iterations(5);

// Decoding the picture, building the menu and the controls, showing and painting the window.
void BM_StartUpToShownWindow(benchmark::State& benchmarkState) {
    for (auto _ : benchmarkState) {
        MainWindow window(makePlayImage());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            benchmarkState.SkipWithError("the window was not shown");
            return;
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace yammle

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
