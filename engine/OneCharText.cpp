#include "OneCharText.h"

namespace pellwick {

namespace {

// Length in bytes of the UTF-8 sequence that starts with lead; a stray
// continuation byte counts as one so that malformed text still yields one byte.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void OneCharText::Assign(std::string_view text) {
    if (text.empty()) {
        text_ = " ";
        return;
    }
    std::size_t length = SequenceLength(static_cast<unsigned char>(text.front()));
    if (length > text.size()) length = 1;
    text_.assign(text.substr(0, length));
}

}  // namespace pellwick
