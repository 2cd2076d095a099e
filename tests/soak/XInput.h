// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <QPoint>

// Real input through the X server: XTest sends pointer and key events exactly as
// a mouse and a keyboard would, on a connection of its own. A marker (a client
// message sent after the input) lets the receiver tell when everything sent
// before it has reached its event queue.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    void MoveTo(QPoint p);
    void Button(bool press);
    void Click(QPoint p);
    // A key by its X keysym, with Shift and/or Control held around it.
    void Key(unsigned long keysym, bool shift = false, bool control = false);
    // A printable ASCII character, with Shift where the keyboard map needs it.
    // Returns false for a character the keyboard cannot type.
    bool TypeChar(char c);

    // Sends a marker to the given window; XSync makes sure the server has handled
    // every request up to it.
    void SendMarker(unsigned long window, long serial);
    unsigned long MarkerAtom() const { return markerAtom_; }
    // Any other atom of the server, by its name.
    unsigned long Atom(const char* name) const;

private:
    bool KeyFor(unsigned long keysym, unsigned& keycode, bool& shift) const;
    void Sync();

    struct _XDisplay* display_ = nullptr;
    unsigned long markerAtom_ = 0;
};
