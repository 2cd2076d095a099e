// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowIcon.h"

#include <QByteArray>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <array>
#include <cstdint>
#include <cstring>

namespace pellwick {

namespace {

// The sizes the build compiles in, smallest first.
constexpr std::array IconSizes{PELLWICK_ICON_SIZES};

// The pixels of one compiled-in size, as the build wrote them: SIDE x SIDE words
// of ARGB32 in this machine's byte order. The image reads the resource's own
// bytes, which live as long as the program, without copying them.
QImage PixelsOfSide(int side) {
    const QResource resource(QStringLiteral(":/icons/icon-%1.argb32").arg(side));
    const qint64 bytes = qint64(side) * side * 4;
    const qsizetype rowBytes = qsizetype(side) * 4;
    if (!resource.isValid()) return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        if (resource.size() != bytes) return {};
        const uchar* data = resource.data();
        // A QImage wants its words aligned; rcc's layout gives that, but it
        // promises nothing, and a copy is cheap next to a misread word.
        if (reinterpret_cast<std::uintptr_t>(data) % alignof(quint32) == 0) {
            return QImage(data, side, side, rowBytes, QImage::Format_ARGB32);
        }
        QImage copy(side, side, QImage::Format_ARGB32);
        for (int y = 0; y < side; ++y) std::memcpy(copy.scanLine(y), data + y * rowBytes, std::size_t(rowBytes));
        return copy;
    }
    const QByteArray raw = resource.uncompressedData();
    if (raw.size() != bytes) return {};
    return QImage(reinterpret_cast<const uchar*>(raw.constData()), side, side, rowBytes, QImage::Format_ARGB32)
        .copy();
}

class PixelIconEngine final : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestSide(size);
        return QSize(side, side).scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = BestSide(size);
        QPixmap& cached = loaded_[Index(side)];
        if (cached.isNull()) cached = QPixmap::fromImage(PixelsOfSide(side));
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

    QIconEngine* clone() const override { return new PixelIconEngine(*this); }
    QString key() const override { return QStringLiteral("PixelIconEngine"); }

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

QIcon WindowIcon() { return QIcon(new PixelIconEngine); }

}  // namespace pellwick
