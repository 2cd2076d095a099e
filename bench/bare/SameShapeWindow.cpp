// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program of Pellwick's shape does: a maximised
// QMainWindow whose QMdiArea holds two frameless children side by side, a line
// of text in the narrow one and, in the wide one, a retained image of its own
// size that a paint only copies. bench/startup-and-step.py starts it beside
// Pellwick as the yardstick of start-up, of a one-pixel repaint, of a step and
// of idling.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "PerfProbe.h"

namespace {

constexpr int NarrowWidth = 200;  // Pellwick's control panel, 3000 twips
// A run across a 20 x 20 board: twenty steps of one cell along the diagonal.
constexpr int RunSteps = 20;
constexpr int CellPixels = 40;
constexpr int BallRadius = 10;
const QColor Background(192, 192, 192);

class RetainedImage final : public QWidget {
public:
    explicit RetainedImage(QWidget& narrow) : narrow_(narrow), timer_(new QTimer(this)) {
        setObjectName(QStringLiteral("Board"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Started by the probe's "go"; its name is the one the probe times.
        timer_->setObjectName(QStringLiteral("Timer1"));
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(250);
        connect(timer_, &QTimer::timeout, this, &RetainedImage::Step);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        image_ = QImage(size() * devicePixelRatioF(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(devicePixelRatioF());
        image_.fill(Background);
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
    QRect Ball() const {
        const QPoint centre(CellPixels * (steps_ + 1), CellPixels * (steps_ + 1));
        return QRect(centre - QPoint(BallRadius, BallRadius), QSize(2 * BallRadius + 1, 2 * BallRadius + 1));
    }

    // The least a step of a run does in this shape: a count shown anew, the
    // ball taken from where it was and put one cell on, and only those pixels
    // painted again.
    void Step() {
        if (count_ == nullptr) {
            // Made at the first step, so that start-up stays the same: a small
            // framed box of a count, as Pellwick's, in a fixed place so that a
            // new caption lays nothing out.
            count_ = new QLabel(&narrow_);
            count_->setFrameStyle(QFrame::Box | QFrame::Plain);
            count_->setAutoFillBackground(true);
            QPalette palette = count_->palette();
            palette.setColor(QPalette::Window, Qt::white);
            count_->setPalette(palette);
            count_->setAlignment(Qt::AlignCenter);
            count_->setGeometry(40, 60, 65, 25);
            count_->setFixedSize(count_->size());
            count_->show();
        }
        const QRect from = Ball();
        ++steps_;
        count_->setText(QString::number(steps_));
        {
            QPainter painter(&image_);
            painter.fillRect(from, Background);
            painter.fillRect(Ball(), Qt::red);
        }
        update(QRegion(from) + Ball());
        if (steps_ == RunSteps) timer_->stop();
    }

    QWidget& narrow_;
    QLabel* count_ = nullptr;
    QTimer* timer_;
    QImage image_;
    int steps_ = 0;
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
    auto* text = new QLabel(QStringLiteral("A line of text"));
    QMdiSubWindow* narrow = area->addSubWindow(text, Qt::SubWindow | Qt::FramelessWindowHint);
    QMdiSubWindow* wide = area->addSubWindow(new RetainedImage(*text), Qt::SubWindow | Qt::FramelessWindowHint);
    const SideBySide layout(*area, *narrow, *wide);
    window.showMaximized();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
