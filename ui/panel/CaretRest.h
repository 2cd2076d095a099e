// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace pellwick {

// Stops the text caret blinking once the program has had no key press or click
// for a while, leaving it shown, as GNOME's own text fields do; the next key
// press or click sets it blinking again. A blinking caret wakes the program
// twice a second, and in a box holding a long text each blink draws it all.
//
// A box holding a very long text (a pasted megabyte) draws all of it at every
// blink: while such a box has the keyboard the caret is steady at once, and
// stays so through its keys, until the text is short again or the focus moves.
//
// It works through the application's cursor flash time, which every Qt text box
// follows at once: zero means a steady caret. One instance serves the whole
// program (Install, Instance); a test may make its own and fire its countdown.
class CaretRest final : public QObject {
public:
    static constexpr std::chrono::milliseconds DefaultIdle{10000};

    explicit CaretRest(std::chrono::milliseconds idle, QObject* parent = nullptr);
    ~CaretRest() override;

    // From this many characters a box's caret does not blink.
    static constexpr qsizetype LongText = 10000;

    // The program's one instance, made on first use, owned by the application.
    static void Install();
    static CaretRest* Instance();

    // The focused box's text changed: a long one makes the caret steady now, and
    // a short one again lets it blink if only the length held it.
    void TextChanged();

    bool Resting() const { return restingFlashTime_ != 0; }
    // The countdown to the rest; a test fires it at will.
    QTimer& IdleTimer() { return idle_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rest();
    void Wake();
    static bool LongTextFocused();

    QTimer idle_;
    // The flash time in force before the rest; zero while not resting.
    int restingFlashTime_ = 0;
    // Resting only because the focused box holds a long text.
    bool heldByLength_ = false;
};

}  // namespace pellwick
