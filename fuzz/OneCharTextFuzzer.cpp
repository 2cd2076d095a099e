// SPDX-License-Identifier: GPL-3.0-or-later
// A one-character text keeps exactly the first character of any byte string:
// a whole well-formed UTF-8 character, else the first byte; a space for none.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OneCharText.h"

namespace {

// The length of the well-formed character at the start, decoded the textbook
// way (count the lead's one bits, gather the payload, reject overlong forms,
// surrogates and code points past U+10FFFF); 0 when there is none.
std::size_t DecodedLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    while (length < 8 && (lead & (0x80 >> length)) != 0) ++length;
    if (length < 2 || length > 4 || text.size() < length) return 0;
    std::uint32_t code = lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next >> 6) != 2) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pellwick::OneCharText stored(text);
    std::string expected = " ";
    if (!text.empty()) {
        const std::size_t length = DecodedLength(text);
        expected = std::string(text.substr(0, length == 0 ? 1 : length));
    }
    if (stored.Text() != expected || pellwick::OneCharText(stored.Text()) != stored) {
        std::fprintf(stderr, "OneCharText of %zu bytes kept %zu bytes, expected %zu\n", size, stored.Text().size(),
                     expected.size());
        std::abort();
    }
    return 0;
}
