// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric guess rules against their contracts, worked out with whole-number
// arithmetic on the digits: IsAllDigits, ValidateGuess, IncrementGuess and
// DecrementGuess for any text, then any sequence of steps from what leaving the
// box stored keeps a guess that ValidateGuess keeps.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "GuessRules.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s on \"%.200s\"\n", what, text.c_str());
    std::abort();
}

bool OnlyDigits(const std::string& text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The value of a guess of 0..400, or nothing: leading zeros dropped, then at
// most three digits.
std::optional<int> GuessValue(const std::string& text) {
    if (text.empty() || !OnlyDigits(text)) return std::nullopt;
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    if (text.size() - first > 3) return std::nullopt;
    const int value = std::stoi(text.substr(first));
    if (value > pellwick::GuessLimit) return std::nullopt;
    return value;
}

void CheckText(const std::string& text) {
    if (pellwick::IsAllDigits(text) != OnlyDigits(text)) Fail("IsAllDigits", text);
    const std::optional<int> value = GuessValue(text);
    if (pellwick::ValidateGuess(text, pellwick::GuessLimit) != (value ? text : std::string())) Fail("ValidateGuess", text);
    const int up = value ? std::min(*value + 1, pellwick::GuessLimit) : 0;
    if (pellwick::IncrementGuess(text, pellwick::GuessLimit) != std::to_string(up)) Fail("IncrementGuess", text);
    const std::string down = value && *value > 0 ? std::to_string(*value - 1) : std::string();
    if (pellwick::DecrementGuess(text) != down) Fail("DecrementGuess", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string typed = provider.ConsumeRandomLengthString(4096);
    CheckText(typed);
    // Leaving the box stores ValidateGuess; the buttons then step what is stored.
    std::string stored = pellwick::ValidateGuess(typed, pellwick::GuessLimit);
    while (provider.remaining_bytes() > 0) {
        stored = provider.ConsumeBool() ? pellwick::IncrementGuess(stored, pellwick::GuessLimit)
                                        : pellwick::DecrementGuess(stored);
        if (pellwick::ValidateGuess(stored, pellwick::GuessLimit) != stored) Fail("a step left no guess form", stored);
        CheckText(stored);
    }
    return 0;
}
