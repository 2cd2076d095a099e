// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "InvestigationRecord.h"

namespace pellwick {

// The last ten finished investigations, as a ring. Lives in memory only.
struct InvestigationLog {
    static constexpr std::int16_t Capacity = 10;

    std::array<InvestigationRecord, Capacity> History{};
    std::int16_t HistoryStart = 0;  // slot of the oldest entry
    std::int16_t HistoryNext = 0;   // slot the next finished investigation goes to
    std::int16_t HistoryCount = 0;  // entries held, 0..10

    // Stores a copy; from the eleventh entry on it overwrites the oldest.
    void Append(const InvestigationRecord& record);

    // The entries held, oldest first.
    std::vector<InvestigationRecord> Entries() const;
};

}  // namespace pellwick
