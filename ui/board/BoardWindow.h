// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QImage>
#include <QTimer>

#include "BoardGeometry.h"
#include "QtSurface.h"

namespace pellwick {

// The board window "Form2": a fixed one-pixel border drawn by the frame around a
// drawing area that shows a retained image. Everything the renderer draws goes
// into the image; a paint request only copies the exposed part of it, and after
// each drawing operation only the rectangle drawn into is repainted. It also owns
// the step clock "Timer1", which the shell connects to the run.
class BoardWindow : public QFrame {
    Q_OBJECT

public:
    explicit BoardWindow(QWidget* parent = nullptr);

    // Twips relative to the drawing area's top-left corner, inside the border.
    Surface& DrawingSurface() { return surface_; }
    // Draw a handler's operations with one painter and one repaint of their union.
    QtSurface::Batch BatchDrawing() { return QtSurface::Batch(surface_); }
    QTimer& Timer1() { return *timer_; }
    // Outer width, outer height and top (y within the parent), in twips; those of
    // the MDI subwindow when the window is docked in one.
    WindowExtent Extent() const;
    // The drawing area's pixels, at the window's device pixel ratio.
    const QImage& BackingImage() const;
    // Where the drawing area lies in the widget, in logical pixels.
    QRect DrawingArea() const { return contentsRect(); }

signals:
    // The backing image was made anew, empty, at another device pixel ratio (the
    // window moved to a screen of another ratio): whoever drew the picture must
    // draw it again, from its own state. Emitted once per change, from the event
    // loop, never from inside a drawing operation.
    void PictureLost();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize ImageSize() const;
    void RecreateImage() const;
    // Qt holds back resize events from a hidden widget, and the screen's pixel
    // ratio can change under it: the image follows both before it is used.
    void MatchImageToWindow() const;
    QRect LogicalRect(const QRect& deviceRect) const;
    void RepaintDeviceRect(const QRect& deviceRect);
    void RepaintDeviceRegion(const QRegion& deviceRegion);

    void ReportPictureLost();

    mutable QImage image_;
    mutable bool pictureLost_ = false;
    mutable QtSurface surface_;
    QTimer* timer_;
};

}  // namespace pellwick
