// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pellwick {

// The board size a size box's text stands for: its leading number rounded half
// to even, when that is 1..max; nothing otherwise, however large or small the
// number (99999, 1E10 and a run of 25 digits are simply out of range).
std::optional<std::int16_t> ReadSize(std::string_view text, std::int16_t max);

}  // namespace pellwick
