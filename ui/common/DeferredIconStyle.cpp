// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <optional>

namespace pellwick {

namespace {

// Stands in for one of the style's standard icons until it is first used, then
// answers everything from the icon itself.
class DeferredStandardIcon final : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(const_cast<QStyle*>(style)), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // As the style's own icons paint: their pixmap for the device's ratio,
        // stretched over the rectangle, which QIcon has already fitted to them.
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, Real().pixmap(rect.size(), ratio, mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // At a ratio of 1 QIcon hands the request to the icon's engine as it is.
        return Real().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // QIcon asks its engine for size * scale device pixels.
        return Real().pixmap(scale > 0 ? size / scale : size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QString iconName() override { return Real().name(); }
    bool isNull() override { return Real().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& Real() {
        if (!real_) {
            // The widget may be gone by the time the icon is drawn; the style
            // then answers as for no widget, as it would for most icons anyway.
            real_ = style_ != nullptr ? style_->standardIcon(which_, nullptr, widget_.data()) : QIcon();
        }
        return *real_;
    }

    // Held only to be asked; QPointer takes no const object.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    std::optional<QIcon> real_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle() = default;

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

bool DeferredIconStyle::Defers(StandardPixmap standardIcon) {
    switch (standardIcon) {
    case SP_TitleBarMenuButton:
    case SP_TitleBarMinButton:
    case SP_TitleBarMaxButton:
    case SP_TitleBarCloseButton:
    case SP_TitleBarNormalButton:
    case SP_TitleBarShadeButton:
    case SP_TitleBarUnshadeButton:
    case SP_TitleBarContextHelpButton:
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
        return true;
    default:
        return false;
    }
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (option != nullptr || !Defers(standardIcon)) return QProxyStyle::standardIcon(standardIcon, option, widget);
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, widget));
}

}  // namespace pellwick
