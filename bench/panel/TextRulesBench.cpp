// SPDX-License-Identifier: GPL-3.0-or-later
// How long the panel takes to judge a pasted megabyte when the box loses the
// focus: the box's text taken out of Qt, then the rule. A frame is 16.7 ms; the
// judging must stay well under one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QString>

#include "GuessRules.h"
#include "LeadingNumber.h"
#include "PanelLineEdit.h"
#include "SizeReading.h"

using namespace pellwick;

namespace {

constexpr int Megabyte = 1 << 20;

// Texts of one megabyte that each make the reading go the whole way.
QString LongSize() {  // reads as 2: every digit counts against the exponent
    const QString tail = QStringLiteral("E-%1").arg(Megabyte - 16);
    return "2" + QString(Megabyte - 1 - tail.size(), QChar('0')) + tail;
}
QString LongBlankedSize() { return QString(Megabyte - 1, QChar(' ')) + "7"; }
QString LongHex() { return "&H" + QString(Megabyte - 2, QChar('F')); }
QString LongFraction() { return "0." + QString(Megabyte - 3, QChar('3')); }
QString LongGuess() { return QString(Megabyte - 1, QChar('0')) + "5"; }

void BM_SizeBoxJudged(benchmark::State& bench, QString (*make)()) {
    const QString text = make();
    for (auto _ : bench) benchmark::DoNotOptimize(ReadSize(text.toStdString(), 20));
    bench.SetBytesProcessed(bench.iterations() * text.size());
}

void BM_LeadingNumberOnly(benchmark::State& bench, QString (*make)()) {
    const std::string text = make().toStdString();
    for (auto _ : bench) benchmark::DoNotOptimize(LeadingNumber(text));
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(text.size()));
}

// The numeric guess's loss of focus: judged, then written back to the box.
void BM_GuessBoxJudged(benchmark::State& bench) {
    const QString text = LongGuess();
    for (auto _ : bench) {
        const std::string guess = ValidateGuess(text.toStdString(), GuessLimit);
        benchmark::DoNotOptimize(QString::fromStdString(guess));
    }
    bench.SetBytesProcessed(bench.iterations() * text.size());
}

// The whole way in a real box: Ctrl+V's paste of a megabyte from the clipboard,
// then the loss of focus that judges it and writes the result back, as the
// numeric guess boxes do. Nearly all of it is QLineEdit's paste itself, which
// records an undo step for every character; the judging is the figures above.
void BM_PasteThenLeaveGuessBox(benchmark::State& bench) {
    PanelLineEdit box;
    box.OnLostFocus = [&box] {
        box.setText(QString::fromStdString(ValidateGuess(box.text().toStdString(), GuessLimit)));
    };
    QApplication::clipboard()->setText(LongGuess());
    for (auto _ : bench) {
        box.clear();
        box.paste();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }
    if (box.text().size() != Megabyte) bench.SkipWithError("the box did not keep the whole paste");
}

}  // namespace

BENCHMARK_CAPTURE(BM_SizeBoxJudged, long_mantissa, LongSize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SizeBoxJudged, blanks, LongBlankedSize)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SizeBoxJudged, hex, LongHex)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SizeBoxJudged, fraction, LongFraction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeadingNumberOnly, long_mantissa, LongSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuessBoxJudged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteThenLeaveGuessBox)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A box needs an application; no display is needed to paste into it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
