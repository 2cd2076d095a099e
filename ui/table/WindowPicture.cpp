// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPicture.h"

#include <memory>
#include <vector>

#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "LineFrameStyle.h"

namespace pellwick {

namespace {

// Gives the group boxes of a window frames drawn as lines for as long as it
// lives, and their own styles back afterwards.
class LineFrames {
public:
    explicit LineFrames(const QWidget& window) {
        for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
            // Only a style that can be made afresh by name can be the base;
            // any other keeps drawing its own frames.
            const QString name = box->style()->name();
            if (!QStyleFactory::keys().contains(name, Qt::CaseInsensitive)) continue;
            swapped_.push_back({box, box->testAttribute(Qt::WA_SetStyle) ? box->style() : nullptr,
                                std::make_unique<LineFrameStyle>(name)});
            box->setStyle(swapped_.back().style.get());
        }
    }
    ~LineFrames() {
        for (Swap& swap : swapped_) {
            if (swap.box) swap.box->setStyle(swap.own);
        }
    }
    LineFrames(const LineFrames&) = delete;
    LineFrames& operator=(const LineFrames&) = delete;

private:
    struct Swap {
        QPointer<QGroupBox> box;
        QStyle* own;
        std::unique_ptr<LineFrameStyle> style;
    };
    std::vector<Swap> swapped_;
};

}  // namespace

void DrawWindowArea(QPainter& painter, const QWidget& window, const QRect& area) {
    const LineFrames lines(window);
    painter.save();
    painter.translate(-area.topLeft());
    painter.setClipRect(area, Qt::IntersectClip);
    painter.fillRect(area, window.palette().brush(window.backgroundRole()));
    for (QObject* object : window.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || !child->isVisibleTo(&window)) continue;
        // Rendered one by one, so that a window made smaller than its contents
        // still gives them whole.
        child->render(&painter, child->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    painter.restore();
}

}  // namespace pellwick
