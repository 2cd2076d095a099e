// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Colour.h"

namespace pellwick {

// The board window's drawing surface, as the renderer sees it.
//
// Units: every coordinate and length is in twips (1/1440 inch) in the board
// window's drawing area, origin at its top-left corner, x to the right, y
// downwards, handed over as unrounded reals; how they become device pixels is
// the surface's business.
//
// Lines and outlines are solid and one device pixel wide; every operation paints
// over what is there; everything drawn goes into a retained backing image.
//
// Fill colour: box, circle and a closed pie are filled with the current fill
// colour. The surface never chooses it: the routine that draws a filled figure
// sets it first (SetFillColour), every time.
//
// Angles (Arc): radians in -2pi..2pi. 0 points right (3 o'clock), pi/2 up: angles
// grow counter-clockwise as seen on the screen although y grows downwards. The arc
// runs counter-clockwise from start to end, through angle 0 when end < start. A
// negative angle -a means angle a plus a straight radius, in the arc's colour, from
// the centre to the arc's end point at that angle; -1E-10 stands for angle 0 with
// its radius. When both angles are negative the arc and its two radii close a pie
// slice, which is filled with the fill colour.
class Surface {
public:
    virtual ~Surface() = default;

    // Paints the whole drawing area in the background colour.
    virtual void Clear() = 0;
    // The two points may coincide; then the single point is painted.
    virtual void Line(double x1, double y1, double x2, double y2, Colour colour) = 0;
    // Rectangle with opposite corners (x1, y1) and (x2, y2), outlined in colour.
    virtual void Box(double x1, double y1, double x2, double y2, Colour colour) = 0;
    virtual void Circle(double cx, double cy, double radius, Colour colour) = 0;
    virtual void Arc(double cx, double cy, double radius, Colour colour, double start, double end) = 0;
    virtual void SetFillColour(Colour colour) = 0;
    virtual Colour BackgroundColour() const = 0;
};

}  // namespace pellwick
