// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <vector>

#include "RecordingSurface.h"

// Calls as text, so that QCOMPARE names the first call that differs.
inline QStringList Described(const std::vector<SurfaceCall>& calls) {
    QStringList lines;
    for (const SurfaceCall& call : calls) lines << QString::fromStdString(call.ToString());
    return lines;
}

// The range is half open, from included and to excluded, and is not clamped: from <= to <=
// calls.size() must hold.
inline QStringList Described(const std::vector<SurfaceCall>& calls, std::size_t from, std::size_t to) {
    return Described(std::vector<SurfaceCall>(calls.begin() + static_cast<std::ptrdiff_t>(from),
                                              calls.begin() + static_cast<std::ptrdiff_t>(to)));
}

// Short names for the colours in expected calls. B is the colour blue here, not the pocket of that
// letter.
inline constexpr pellwick::Colour G = pellwick::Green;
inline constexpr pellwick::Colour B = pellwick::Blue;
inline constexpr pellwick::Colour R = pellwick::Red;
