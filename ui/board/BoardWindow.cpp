// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

#include "BoardAccessibility.h"
#include "Twips.h"

namespace pellwick {

BoardWindow::BoardWindow(QWidget* parent) : QFrame(parent), surface_(image_), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    // The image covers the whole drawing area and the frame its border.
    setAttribute(Qt::WA_OpaquePaintEvent);

    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(500);

    surface_.SetPaintedHandler([this](const QRect& deviceRect) { RepaintDeviceRect(deviceRect); });
    surface_.SetBatchPaintedHandler([this](const QRegion& deviceRegion) { RepaintDeviceRegion(deviceRegion); });
    surface_.SetPrepareHandler([this] { MatchImageToWindow(); });
    DescribeBoardForAccessibility(*this);
}

WindowExtent BoardWindow::Extent() const {
    // Docked in the main frame the window sits in a (frameless) MDI subwindow,
    // which is what the frame places and moves.
    const QWidget* outer = this;
    if (parentWidget() != nullptr && parentWidget()->inherits("QMdiSubWindow")) outer = parentWidget();
    return WindowExtent{PixelsToTwips(outer->width()), PixelsToTwips(outer->height()), PixelsToTwips(outer->y())};
}

const QImage& BoardWindow::BackingImage() const {
    surface_.EndPainting();
    MatchImageToWindow();
    surface_.FillIfUnfilled();
    return image_;
}

QSize BoardWindow::ImageSize() const {
    const QSize logical = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    if (logical.isEmpty()) return QSize();
    return QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
}

void BoardWindow::RecreateImage() const {
    surface_.EndPainting();
    const QSize size = ImageSize();
    if (size.isEmpty()) {
        image_ = QImage();
        return;
    }
    image_ = QImage(size, QImage::Format_RGB32);
    image_.setDevicePixelRatio(devicePixelRatioF());
    surface_.MarkUnfilled();
}

void BoardWindow::MatchImageToWindow() const {
    const bool ratioChanged = !image_.isNull() && surface_.DisplayRatio() != devicePixelRatioF();
    if (image_.size() != ImageSize() || ratioChanged) RecreateImage();
    if (ratioChanged && !pictureLost_) {
        // Found while drawing or painting: the picture is asked for once the
        // handler at work has returned.
        pictureLost_ = true;
        QMetaObject::invokeMethod(const_cast<BoardWindow*>(this), &BoardWindow::ReportPictureLost, Qt::QueuedConnection);
    }
}

void BoardWindow::ReportPictureLost() {
    if (!pictureLost_) return;
    pictureLost_ = false;
    emit PictureLost();
}

bool BoardWindow::event(QEvent* event) {
    // Qt tells every widget of a window that moved to another screen before it
    // repaints them: the picture is drawn again at the new ratio before it shows.
    if (event->type() == QEvent::ScreenChangeInternal) {
        MatchImageToWindow();
        ReportPictureLost();
    }
    return QFrame::event(event);
}

void BoardWindow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A hidden window gets its held-back resize when shown, after drawing may
    // already have sized the image: only a real change of size starts afresh.
    MatchImageToWindow();
    update();
}

QRect BoardWindow::LogicalRect(const QRect& deviceRect) const {
    // Outward to whole logical pixels, then into widget coordinates.
    const qreal ratio = image_.devicePixelRatio();
    const int left = static_cast<int>(std::floor(deviceRect.left() / ratio));
    const int top = static_cast<int>(std::floor(deviceRect.top() / ratio));
    const int right = static_cast<int>(std::ceil((deviceRect.right() + 1) / ratio));
    const int bottom = static_cast<int>(std::ceil((deviceRect.bottom() + 1) / ratio));
    return QRect(left, top, right - left, bottom - top).translated(contentsRect().topLeft());
}

void BoardWindow::RepaintDeviceRect(const QRect& deviceRect) { update(LogicalRect(deviceRect)); }

void BoardWindow::RepaintDeviceRegion(const QRegion& deviceRegion) {
    if (image_.devicePixelRatio() == 1.0) {
        update(deviceRegion.translated(contentsRect().topLeft()));
        return;
    }
    QRegion logical;
    for (const QRect& rect : deviceRegion) logical += LogicalRect(rect);
    update(logical);
}

void BoardWindow::paintEvent(QPaintEvent* event) {
    const QRect area = contentsRect();
    // A step repaints only pixels inside the border: the border is drawn again
    // only by a paint that reaches it.
    if (!area.contains(event->rect())) QFrame::paintEvent(event);
    MatchImageToWindow();
    surface_.FillIfUnfilled();
    QPainter painter(this);
    const QRegion exposed = event->region() & area;
    if (image_.isNull()) {
        for (const QRect& rect : exposed) painter.fillRect(rect, palette().button());
        return;
    }
    const qreal ratio = image_.devicePixelRatio();
    for (const QRect& rect : exposed) {
        // Clipped to just this rectangle, the copy is a plain blit. Under the paint
        // event's own clip of several rectangles Qt 6.4 blends it span by span
        // instead, and hands any copy taller than about 96 lines to its GUI
        // thread pool.
        painter.setClipRect(rect);
        const QRect inImage = rect.translated(-area.topLeft());
        const QRectF source(inImage.x() * ratio, inImage.y() * ratio, inImage.width() * ratio,
                            inImage.height() * ratio);
        painter.drawImage(QRectF(rect), image_, source);
    }
}

}  // namespace pellwick
