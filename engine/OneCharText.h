// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace pellwick {

// A text field one character wide: a longer text keeps its first character and
// an empty text is stored as a single space. "Character" means one UTF-8 encoded
// code point, so a pasted non-ASCII letter is never cut in half; a text that does
// not begin with a well-formed UTF-8 sequence keeps exactly its first byte.
class OneCharText {
public:
    OneCharText() = default;
    explicit OneCharText(std::string_view text) { Assign(text); }

    OneCharText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    const std::string& Text() const { return text_; }

    friend bool operator==(const OneCharText&, const OneCharText&) = default;

private:
    void Assign(std::string_view text);

    std::string text_ = " ";
};

}  // namespace pellwick
