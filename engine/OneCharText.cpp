// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneCharText.h"

namespace pellwick {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length in bytes of the well-formed UTF-8 sequence at the start of text, or 1
// when it does not start with one: a stray continuation byte, a lead byte that
// no character starts with (C0, C1, F5..FF), a lead whose continuation bytes
// are missing or wrong, an overlong form or a surrogate is one byte.
std::size_t FirstCharacterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 1;
    // The range the second byte must lie in, which rules out overlong forms,
    // surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    if (text.size() < length) return 1;
    if (byte(1) < low || byte(1) > high) return 1;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 1;
    }
    return length;
}

}  // namespace

void OneCharText::Assign(std::string_view text) {
    if (text.empty()) {
        text_ = " ";
        return;
    }
    text_.assign(text.substr(0, FirstCharacterLength(text)));
}

}  // namespace pellwick
