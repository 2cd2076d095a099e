// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program of Pellwick's shape does: a maximised
// QMainWindow whose QMdiArea holds two frameless children side by side, a line
// of text in the narrow one and, in the wide one, a retained image of its own
// size that a paint only copies. bench/startup-and-step.py starts it beside
// Pellwick as the yardstick of start-up, of a one-pixel repaint and of idling.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "PerfProbe.h"

namespace {

constexpr int NarrowWidth = 200;  // Pellwick's control panel, 3000 twips

class RetainedImage final : public QWidget {
public:
    RetainedImage() {
        setObjectName(QStringLiteral("Board"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        image_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_.fill(QColor(192, 192, 192));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& rect : event->region()) {
            painter.setClipRect(rect);
            const qreal ratio = image_.devicePixelRatio();
            painter.drawImage(QRectF(rect), image_,
                              QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio));
        }
    }

private:
    QImage image_;
};

// Puts the two children side by side over the whole area whenever it resizes.
class SideBySide final : public QObject {
public:
    SideBySide(QMdiArea& area, QMdiSubWindow& narrow, QMdiSubWindow& wide) : area_(area), narrow_(narrow), wide_(wide) {
        area.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QSize inner = area_.viewport()->size();
            wide_.setGeometry(0, 0, inner.width() - NarrowWidth, inner.height());
            narrow_.setGeometry(inner.width() - NarrowWidth, 0, NarrowWidth, inner.height());
        }
        return false;
    }

private:
    QMdiArea& area_;
    QMdiSubWindow& narrow_;
    QMdiSubWindow& wide_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto probe = pellwick::PerfProbe::FromEnvironment(QStringLiteral("Board"));
    QMainWindow window;
    auto* area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    window.setCentralWidget(area);
    QMdiSubWindow* narrow =
        area->addSubWindow(new QLabel(QStringLiteral("A line of text")), Qt::SubWindow | Qt::FramelessWindowHint);
    QMdiSubWindow* wide = area->addSubWindow(new RetainedImage, Qt::SubWindow | Qt::FramelessWindowHint);
    const SideBySide layout(*area, *narrow, *wide);
    window.showMaximized();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
