// SPDX-License-Identifier: GPL-3.0-or-later
// One step's repaint against one full DrawBoard, on the Qt surface over an
// offscreen 1920 x 1080-pixel image, and the share of the window a step repaints.
// Run with --benchmark_repetitions=N to get medians side by side.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRegion>

#include <cstdlib>
#include <vector>

#include "BoardDrawing.h"
#include "BoardGeometry.h"
#include "BoardPainter.h"
#include "BoardState.h"
#include "EraseAngles.h"
#include "InvestigationRun.h"
#include "QtSurface.h"
#include "RunView.h"
#include "StepRepaint.h"

using namespace pellwick;

namespace {

constexpr int WindowWidth = 1920;
constexpr int WindowHeight = 1080;

struct Move {
    std::int16_t FromX, FromY, ToX, ToY;
};

// Keeps where each step of a run goes.
class MoveRecorder final : public NullRunView {
public:
    std::vector<Move> Moves;
    void EraseBall(std::int16_t x, std::int16_t y) override { Moves.push_back({x, y, 0, 0}); }
    void DrawBall(std::int16_t x, std::int16_t y) override {
        if (!Moves.empty()) Moves.back().ToX = x, Moves.back().ToY = y;
    }
};

// A board laid out in the window, with the whole run's path marked, so every step
// redraws as many diagonals as it ever can.
struct Scene {
    BoardState State;
    BoardGeometry Geometry;
    EraseAngleTable Angles = MakeEraseAngles();
    QImage Image{WindowWidth, WindowHeight, QImage::Format_RGB32};
    QtSurface Surface{Image, 15.0};
    std::vector<Move> Moves;
    QRegion Painted;

    Scene(std::int16_t width, std::int16_t height) {
        SetEngineDefaults(State);
        State.Guesses = {"A", "1", "1", "1"};
        Geometry.MarginX = Geometry.MarginY = 200;
        Geometry.DrawAreaWidth = WindowWidth * 15;
        Geometry.DrawAreaHeight = WindowHeight * 15;
        State.BoardWidth = width;
        State.BoardHeight = height;
        ComputeLayout(Geometry, State, {WindowWidth * 15.0, WindowHeight * 15.0, 0});
        MoveRecorder recorder;
        StartInvestigation(State, recorder, width, height);
        while (recorder.Moves.empty() || !(State.BallX == 0 && State.BallY == 0)) StepBall(State, recorder);
        Moves = recorder.Moves;
        Surface.SetPaintedHandler([this](const QRect& r) { Painted += r; });
        DrawBoard(Painter());
    }

    BoardPainter Painter() { return BoardPainter{State, Geometry, Angles, Surface}; }
};

qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) area += qint64{r.width()} * r.height();
    return area;
}

void BM_DrawBoard(benchmark::State& bench) {
    Scene scene(static_cast<std::int16_t>(bench.range(0)), static_cast<std::int16_t>(bench.range(1)));
    const BoardPainter painter = scene.Painter();
    for (auto _ : bench) {
        DrawBoard(painter);
        benchmark::DoNotOptimize(scene.Image.constBits());
    }
}

// Exactly the drawing of one step: erase at the old point, the path around it,
// the ball at the new point; the steps of the run in turn.
void BM_StepRepaint(benchmark::State& bench) {
    Scene scene(static_cast<std::int16_t>(bench.range(0)), static_cast<std::int16_t>(bench.range(1)));
    const BoardPainter painter = scene.Painter();
    std::size_t next = 0;
    qint64 repainted = 0, worst = 0, steps = 0;
    for (auto _ : bench) {
        const Move& move = scene.Moves[next];
        next = (next + 1) % scene.Moves.size();
        scene.Painted = QRegion();
        EraseBall(painter, move.FromX, move.FromY);
        RedrawPathAround(painter, move.FromX, move.FromY);
        DrawBall(painter, move.ToX, move.ToY);
        bench.PauseTiming();
        const qint64 area = Area(scene.Painted);
        repainted += area;
        worst = std::max(worst, area);
        ++steps;
        bench.ResumeTiming();
    }
    const double window = double(WindowWidth) * WindowHeight;
    bench.counters["repaint_mean_%"] = 100.0 * double(repainted) / double(steps) / window;
    bench.counters["repaint_worst_%"] = 100.0 * double(worst) / window;
}

}  // namespace

BENCHMARK(BM_DrawBoard)->Args({20, 20})->Args({20, 19})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRepaint)->Args({20, 20})->Args({20, 19})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
