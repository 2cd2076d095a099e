// SPDX-License-Identifier: GPL-3.0-or-later
#include "XInput.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Plays mouse and keyboard input into the X server through the XTest extension, over a connection
// of its own. If the display cannot be opened or lacks the extension, display_ stays null; only
// Atom and the destructor allow for that, so the input methods need a successful construction.
// Mouse moves, buttons, keys and markers each end with Sync, so the server has taken them in
// before the call returns.
XInput::XInput() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    markerAtom_ = XInternAtom(display_, "PELLWICK_SOAK_MARKER", False);
}

XInput::~XInput() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

// Waits for the X server only; the program that receives the events may not have handled them yet.
void XInput::Sync() { XSync(display_, False); }

void XInput::MoveTo(QPoint p) {
    XTestFakeMotionEvent(display_, -1, p.x(), p.y(), CurrentTime);
    Sync();
}

void XInput::Button(bool press) {
    XTestFakeButtonEvent(display_, 1, press ? True : False, CurrentTime);
    Sync();
}

void XInput::Click(QPoint p) {
    MoveTo(p);
    Button(true);
    Button(false);
}

// Compares the key's plain and shifted symbols in the first layout group. On a US layout "A" is
// the shifted symbol of its key, so shift becomes true; "5" is a plain one, so it stays false. The
// outputs are set only on success.
bool XInput::KeyFor(unsigned long keysym, unsigned& keycode, bool& shift) const {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return false;
    keycode = code;
    shift = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym && XkbKeycodeToKeysym(display_, code, 0, 1) == keysym;
    return true;
}

void XInput::Key(unsigned long keysym, bool shift, bool control) {
    unsigned code = 0;
    bool needsShift = false;
    // A symbol that the keyboard map lacks sends nothing, and the caller is not told.
    if (!KeyFor(keysym, code, needsShift)) return;
    shift = shift || needsShift;
    const unsigned shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
    const unsigned controlCode = XKeysymToKeycode(display_, XK_Control_L);
    // Modifiers go down before the key and come up after it, so none is left held for the next
    // input.
    if (control) XTestFakeKeyEvent(display_, controlCode, True, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
    if (control) XTestFakeKeyEvent(display_, controlCode, False, CurrentTime);
    Sync();
}

bool XInput::TypeChar(char c) {
    // Printable ASCII keysyms are the characters' own codes.
    if (c < 0x20 || c > 0x7e) return false;
    unsigned code = 0;
    bool shift = false;
    // Looked up here as well because Key() cannot report a missing symbol.
    if (!KeyFor(static_cast<unsigned char>(c), code, shift)) return false;
    Key(static_cast<unsigned char>(c));
    return true;
}

void XInput::SendMarker(unsigned long window, long serial) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = markerAtom_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = serial;
    // With no event mask, the server delivers the message to the client that created the window,
    // whatever events it selected.
    XSendEvent(display_, window, False, NoEventMask, &event);
    Sync();
}

// Creates the atom if the server does not know the name yet; 0 means there is no display.
unsigned long XInput::Atom(const char* name) const { return display_ != nullptr ? XInternAtom(display_, name, False) : 0; }
