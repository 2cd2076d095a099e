// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowIcon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace pellwick {

namespace {

// The sizes the build compiles in, smallest first.
constexpr std::array IconSizes{PELLWICK_ICON_SIZES};

class PngIconEngine final : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestSide(size);
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestSide(size);
        QPixmap& cached = loaded_[Index(side)];
        if (cached.isNull()) {
            QImageReader reader(QStringLiteral(":/icons/icon-%1.png").arg(side), "png");
            cached = QPixmap::fromImage(reader.read());
        }
        if (cached.isNull() || cached.size() == size) return cached;
        return cached.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : IconSizes) sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine* clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("PngIconEngine"); }

private:
    // The smallest size at least as large as asked for, else the largest.
    static int BestSide(const QSize& size) {
        const int wanted = qMax(size.width(), size.height());
        for (const int side : IconSizes) {
            if (side >= wanted) return side;
        }
        return IconSizes.back();
    }
    static std::size_t Index(int side) {
        for (std::size_t i = 0; i < IconSizes.size(); ++i) {
            if (IconSizes[i] == side) return i;
        }
        return IconSizes.size() - 1;
    }

    std::array<QPixmap, IconSizes.size()> loaded_;
};

}  // namespace

QIcon WindowIcon() { return QIcon(new PngIconEngine); }

}  // namespace pellwick
