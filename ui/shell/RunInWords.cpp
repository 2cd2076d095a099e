// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunInWords.h"

namespace pellwick {

namespace {

// Builds both sentences from counted nouns, where Count picks the singular for exactly 1, so 0 and
// 2 take the plural.
QString Count(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QString BoardInWords(std::int16_t width, std::int16_t height) {
    return QStringLiteral("A board %1 wide and %2 high.")
        .arg(Count(width, "cell", "cells"), Count(height, "cell", "cells"));
}

QString DropInWords(const InvestigationRecord& run) {
    // The two-string arg fills %1 and %2 in one step. Later calls take the lowest marker left, %3
    // and then %4.
    return QStringLiteral("The ball dropped into pocket %1 after %2, path length %3, %4")
        .arg(QString::fromStdString(run.Corner.Text()), Count(run.Bounces, "bounce", "bounces"))
        .arg(run.PathLength)
        .arg(Count(run.Intersections, "intersection", "intersections"));
}

}  // namespace pellwick
