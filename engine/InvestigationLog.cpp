// SPDX-License-Identifier: GPL-3.0-or-later
#include "InvestigationLog.h"

namespace pellwick {

// Keeps the last ten records in order by wrapping slot indices at Capacity: appending advances the
// write slot, and reading walks HistoryCount slots from the oldest.
void InvestigationLog::Append(const InvestigationRecord& record) {
    History[static_cast<std::size_t>(HistoryNext)] = record;
    HistoryNext = static_cast<std::int16_t>((HistoryNext + 1) % Capacity);
    if (HistoryCount < Capacity) {
        ++HistoryCount;
    } else {
        // The slot just written held the oldest entry.
        HistoryStart = static_cast<std::int16_t>((HistoryStart + 1) % Capacity);
    }
}

std::vector<InvestigationRecord> InvestigationLog::Entries() const {
    std::vector<InvestigationRecord> entries;
    entries.reserve(static_cast<std::size_t>(HistoryCount));
    for (int i = 0; i < HistoryCount; ++i) {
        // After 13 appends HistoryStart is 3, so i = 7 reads slot 0 and i = 9 the newest, slot 2.
        entries.push_back(History[static_cast<std::size_t>((HistoryStart + i) % Capacity)]);
    }
    return entries;
}

}  // namespace pellwick
