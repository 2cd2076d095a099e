// SPDX-License-Identifier: GPL-3.0-or-later
// The corner guess under any mix of typing or pasting into its box, leaving the
// box, and stepping with its buttons: what is stored is always one of the nine
// allowed texts, and the buttons step exactly as their table says.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "GuessRules.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& before, const std::string& after) {
    std::fprintf(stderr, "%s: \"%.100s\" became \"%.100s\"\n", what, before.c_str(), after.c_str());
    std::abort();
}

bool Allowed(const std::string& text) {
    static const std::array<std::string, 9> allowed = {"", "A", "B", "C", "D", "a", "b", "c", "d"};
    for (const std::string& a : allowed) {
        if (a == text) return true;
    }
    return false;
}

// The step worked out from the letters: within its case, up to D, down past A
// to no guess; a text that is not allowed is cleared.
std::string ExpectedStep(const std::string& text, bool increase) {
    if (!Allowed(text)) return {};
    if (text.empty()) return increase ? "A" : "";
    const char c = text[0];
    const char base = c >= 'a' ? 'a' : 'A';
    if (increase) return std::string(1, c - base < 3 ? char(c + 1) : c);
    return c == base ? std::string() : std::string(1, char(c - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    std::string box;     // the box's text
    std::string stored;  // the corner guess
    while (provider.remaining_bytes() > 0) {
        switch (provider.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:  // a text typed or pasted; judged when the box loses the focus
            box = provider.ConsumeRandomLengthString(16);
            if (pellwick::IsAllowedCorner(box) != Allowed(box)) Fail("IsAllowedCorner", box, box);
            stored = pellwick::IsAllowedCorner(box) ? box : std::string();
            box = stored;
            break;
        case 1:  // a text set with no rule run, as a finished step can leave the box
            box = provider.ConsumeRandomLengthString(16);
            break;
        default: {
            const bool increase = provider.ConsumeBool();
            const std::string before = box;
            stored = pellwick::SteppedCornerGuess(box, increase);
            box = stored;
            if (stored != ExpectedStep(before, increase)) Fail(increase ? "increase" : "decrease", before, stored);
            break;
        }
        }
        if (!Allowed(stored)) Fail("stored a text that is not allowed", box, stored);
    }
    return 0;
}
