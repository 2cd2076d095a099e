// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Surface.h"

// A Surface that paints nothing and keeps every call with its real-valued
// arguments, so a test can compare the drawing with the worked figures exactly.
struct SurfaceCall {
    // Which drawing call was made, and so which of A to E carry meaning.
    enum class Kind { Clear, Line, Box, Circle, Arc, SetFillColour };

    Kind What = Kind::Clear;
    // A kind that needs fewer arguments leaves the rest at zero, so leftovers can't make two equal
    // calls differ: a Circle uses A, B and C, and D and E stay 0.
    double A = 0, B = 0, C = 0, D = 0, E = 0;  // in the order of the Surface's arguments
    pellwick::Colour Colour;

    // The default member values already describe a Clear, so empty braces are enough.
    static SurfaceCall Clear() { return {}; }
    static SurfaceCall Line(double x1, double y1, double x2, double y2, pellwick::Colour c) {
        return {Kind::Line, x1, y1, x2, y2, 0, c};
    }
    static SurfaceCall Box(double x1, double y1, double x2, double y2, pellwick::Colour c) {
        return {Kind::Box, x1, y1, x2, y2, 0, c};
    }
    static SurfaceCall Circle(double cx, double cy, double r, pellwick::Colour c) {
        return {Kind::Circle, cx, cy, r, 0, 0, c};
    }
    // The colour comes before the angles here, as in Surface::Arc, but the angles are stored in D
    // and E, straight after the radius.
    static SurfaceCall Arc(double cx, double cy, double r, pellwick::Colour c, double start, double end) {
        return {Kind::Arc, cx, cy, r, start, end, c};
    }
    static SurfaceCall SetFill(pellwick::Colour c) { return {Kind::SetFillColour, 0, 0, 0, 0, 0, c}; }

    // Compares every member, the doubles exactly and without tolerance.
    friend bool operator==(const SurfaceCall&, const SurfaceCall&) = default;

    // Enough digits that two calls print alike only when they are equal.
    std::string ToString() const {
        auto colour = [this] {
            return "(" + std::to_string(Colour.Red) + "," + std::to_string(Colour.Green) + "," +
                   std::to_string(Colour.Blue) + ")";
        };
        // Seventeen significant digits tell any two different doubles apart. The longest such text
        // has 24 characters, as with a sign, a point and a three-digit exponent, so 32 bytes hold
        // it with its terminator.
        auto n = [](double v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", v);
            return std::string(text);
        };
        switch (What) {
            case Kind::Clear: return "Clear";
            case Kind::Line: return "Line " + n(A) + " " + n(B) + " " + n(C) + " " + n(D) + " " + colour();
            case Kind::Box: return "Box " + n(A) + " " + n(B) + " " + n(C) + " " + n(D) + " " + colour();
            case Kind::Circle: return "Circle " + n(A) + " " + n(B) + " r " + n(C) + " " + colour();
            case Kind::Arc:
                return "Arc " + n(A) + " " + n(B) + " r " + n(C) + " " + colour() + " from " + n(D) + " to " + n(E);
            case Kind::SetFillColour: return "Fill " + colour();
        }
        // Reached only if What holds a value outside the enumeration. The switch has no default,
        // so a compiler can warn when a new Kind lacks a case.
        return "?";
    }
};

// Each override appends one SurfaceCall, so the order of Calls is the order of drawing. Clear is
// recorded like the others and does not empty the list.
class RecordingSurface final : public pellwick::Surface {
public:
    std::vector<SurfaceCall> Calls;
    // Handed out by BackgroundColour at each request, so a test can change it before drawing.
    pellwick::Colour Background{212, 208, 200};

    void Clear() override { Calls.push_back(SurfaceCall::Clear()); }
    void Line(double x1, double y1, double x2, double y2, pellwick::Colour c) override {
        Calls.push_back(SurfaceCall::Line(x1, y1, x2, y2, c));
    }
    void Box(double x1, double y1, double x2, double y2, pellwick::Colour c) override {
        Calls.push_back(SurfaceCall::Box(x1, y1, x2, y2, c));
    }
    void Circle(double cx, double cy, double r, pellwick::Colour c) override {
        Calls.push_back(SurfaceCall::Circle(cx, cy, r, c));
    }
    void Arc(double cx, double cy, double r, pellwick::Colour c, double start, double end) override {
        Calls.push_back(SurfaceCall::Arc(cx, cy, r, c, start, end));
    }
    void SetFillColour(pellwick::Colour c) override { Calls.push_back(SurfaceCall::SetFill(c)); }
    pellwick::Colour BackgroundColour() const override { return Background; }

    std::vector<std::string> Described() const {
        std::vector<std::string> lines;
        for (const SurfaceCall& call : Calls) lines.push_back(call.ToString());
        return lines;
    }
};
