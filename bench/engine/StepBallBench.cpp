// SPDX-License-Identifier: GPL-3.0-or-later
// How long one step of a run takes, on small and large boards. A step does a
// fixed amount of work (the grids are cleared once per run, never per step), so
// the per-step time should not grow with the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "BoardState.h"
#include "InvestigationRun.h"

using namespace pellwick;

namespace {

BoardState ReadyState() {
    BoardState state;
    SetEngineDefaults(state);
    state.Guesses = {"A", "1", "1", "1"};
    return state;
}

bool RunFinished(const BoardState& state) { return state.BallX == 0 && state.BallY == 0; }

// Steps of whole runs, the start of each run outside the timing: a batch of runs
// is started beforehand (copies of one started state) and only their steps are
// timed, so the per-step figure carries no start-up and no timer overhead.
void BM_StepBall(benchmark::State& bench) {
    const auto width = static_cast<std::int16_t>(bench.range(0));
    const auto height = static_cast<std::int16_t>(bench.range(1));
    BoardState started = ReadyState();
    NullRunView view;
    StartInvestigation(started, view, width, height);
    const std::int64_t stepsPerRun = static_cast<std::int64_t>(width) * height / std::gcd(width, height);
    const std::size_t runsPerBatch = static_cast<std::size_t>(std::max<std::int64_t>(1, 8000 / stepsPerRun));
    std::vector<BoardState> batch(runsPerBatch, started);
    std::int64_t steps = 0;
    for (auto _ : bench) {
        std::fill(batch.begin(), batch.end(), started);
        const auto begin = std::chrono::steady_clock::now();
        for (BoardState& state : batch) {
            do {
                StepBall(state, view);
            } while (!RunFinished(state));
        }
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        steps += stepsPerRun * static_cast<std::int64_t>(runsPerBatch);
        benchmark::DoNotOptimize(batch.back().CurrentRun);
    }
    bench.counters["ns_per_step"] = benchmark::Counter(static_cast<double>(steps) * 1e-9,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A whole run, its start included.
void BM_WholeRun(benchmark::State& bench) {
    const auto width = static_cast<std::int16_t>(bench.range(0));
    const auto height = static_cast<std::int16_t>(bench.range(1));
    BoardState state = ReadyState();
    NullRunView view;
    for (auto _ : bench) {
        StartInvestigation(state, view, width, height);
        do {
            StepBall(state, view);
        } while (!RunFinished(state));
        benchmark::DoNotOptimize(state.CurrentRun);
    }
}

}  // namespace

BENCHMARK(BM_StepBall)->Args({5, 4})->Args({12, 10})->Args({20, 19})->UseManualTime();
BENCHMARK(BM_WholeRun)->Args({5, 4})->Args({12, 10})->Args({20, 19});

BENCHMARK_MAIN();
